#pragma once

#include <string>

#include "data/tables/table.h"

namespace torvi {

/// A command card of the table, or a copy of one that the player holds.
struct CardInfo {
    int cmdCardID = 0;
    int cmdCardType = 0;
    int cmdCardNumber = 0;
    std::string cmdCardName;
    int cmdCardIcon = 0;
    int cmdCardRank = 0;
    int cmdCardElement = 0;
    int commandID = 0;
    std::string damageElement;
    int extraDamage = 0;
    int dmgRateBoost = 0, dmgRateBoostType = 0;
    std::string extraEffect;
    int cmdCardAtk = 0, cmdCardDef = 0, cmdCardHP = 0, cmdCardCritLevel = 0;
    int cmdCardDefGrowth = 0, cmdCardAtkGrowth = 0, cmdCardHPGrowth = 0, cmdCardCritLevelGrowth = 0;
    std::string cmdCardDecomposed;  ///< what dismantling it gives

    // The two uncap stages.
    int u_CMDCardID = 0, u_CMDCardUncapRank = 0;
    std::string u_CMDCardUncapMaterials, u_CMDCardUncapUpgrade;
    int u_CMDCardAtkGrowth = 0, u_CMDCardDefGrowth = 0, u_CMDCardHPGrowth = 0, u_CMDCardCritLevelGrowth = 0;
    int u2_CMDCardID = 0, u2_CMDCardUncapRank = 0;
    std::string u2_CMDCardUncapMaterials, u2_CMDCardUncapUpgrade;
    int u2_CMDCardAtkGrowth = 0, u2_CMDCardDefGrowth = 0, u2_CMDCardHPGrowth = 0, u2_CMDCardCritLevelGrowth = 0;

    // Only of a card that the player holds.
    int id = 0, equip = 0, exp = 0, hp = 0, level = 0, uncap = 0;

    int uncapMax = 0;  ///< the highest uncap stage that the table gives
};

class CardMgr : public TableManager<int, CardInfo> {
public:
    static void PaseJson(const engine::Json& content);
};

/// An order, which is a piece of equipment: one of the table, or a copy of one that the player holds.
struct EquipInfo {
    int id = 0;  ///< of the player's own copy
    int orderID = 0;
    int orderSet = 0;
    std::string orderName;
    int orderIcon = 0;
    int orderRank = 0;
    std::string extraElementDef;
    int dmgRateBoost = 0, dmgRateBoostType = 0;
    int orderAtk = 0, orderDef = 0, orderHP = 0, orderCritLevel = 0;
    int orderAtkGrowth = 0, orderDefGrowth = 0, orderHPGrowth = 0, orderCritLevelGrowth = 0;
    std::string orderDecomposed;  ///< what dismantling it gives

    // The two uncap stages.
    int u_OrderID = 0, u_OrderUncapRank = 0;
    std::string u_OrderUncapMaterials, u_OrderUncapUpgrade;
    int u_OrderAtkGrowth = 0, u_OrderDefGrowth = 0, u_OrderHPGrowth = 0, u_OrderCritLevelGrowth = 0;
    int u2_OrderID = 0, u2_OrderUncapRank = 0;
    std::string u2_OrderUncapMaterials, u2_OrderUncapUpgrade;
    int u2_OrderAtkGrowth = 0, u2_OrderDefGrowth = 0, u2_OrderHPGrowth = 0, u2_OrderCritLevelGrowth = 0;

    // Only of an order that the player holds.
    int orderLevel = 0, equip = 0, exp = 0, hp = 0, uncap = 0;

    int uncapMax = 0;  ///< the highest uncap stage that the table gives
    int isEquip = 0;   ///< whether a character wears it
};

class EquipMgr : public TableManager<int, EquipInfo> {
public:
    static void PaseJson(const engine::Json& content);
};

}  // namespace torvi
