#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "data/tables/table.h"

namespace torvi {

class CharacterData;

/// A unit's active skill as the server sends it for a quest battle.
struct ActiveSkillInfo {
    std::string battleCommond;  ///< the id of the battle command that is the skill
    std::string damageElement;
    std::string extraDamage;
    std::string dMGRateBoost;
    std::string dMGRateBoostType;
    std::string baseDamage;
    std::string baseDMGRate;
    std::string extraEffect;
};

/// A playable character. Online, the player's own values are written into this very row.
struct UnitCharacterInfo {
    void SetOrderList(std::vector<int> ids) { orderList = std::move(ids); }
    void SetCardList(std::vector<int> ids) { cardList = std::move(ids); }

    int charaid = 0;
    std::string charaResource;  ///< the model's name
    std::string name;           ///< a string id
    std::string charaTitle;
    int commandtimes = 0;  ///< attacks in a round
    std::string attacks;   ///< command ids joined by '_'
    int activeskill = 0;   ///< a command id
    std::shared_ptr<ActiveSkillInfo> activeSkill;
    int passiveskill = 0;
    std::string elementdef;  ///< values joined by '_'
    int CharacterAtk = 0, def = 0, hp = 0, critlevel = 0;
    int atkGrowth = 0, defGrowth = 0, hpGrowth = 0, critLevelGrowth = 0;

    // The two uncap stages. The table has no columns for them.
    int u1_charaid = 0, u1_uncapRank = 0;
    std::string u1_uncapCondition, u1_uncapMaterials, u1_uncapupgrade;
    int u1_charaAtkGrowth = 0, u1_charaDefGrowth = 0, u1_charaHpGrowth = 0, u1_charaCritLevelGrowth = 0;
    int u2_charaid = 0, u2_uncapRank = 0;
    std::string u2_uncapCondition, u2_uncapMaterials, u2_uncapupgrade;
    int u2_charaAtkGrowth = 0, u2_charaDefGrowth = 0, u2_charaHpGrowth = 0, u2_charaCritLevelGrowth = 0;

    // What the player has made of the character.
    int exp = 0, level = 0, uncap = 0;
    std::vector<int> orderList, cardList;  ///< one id for each slot, 0 when it is empty

    int baseSp = 0, maxSp = 0;
};

/// The characters, and the experience tables of everything that has levels.
class CharacterInfoMgr : public TableManager<int, UnitCharacterInfo> {
public:
    /// For each level, the total experience at which it is reached.
    using LevelTable = engine::OrderedMap<int, int>;
    /// Rank, uncap rank and level cap.
    using BreakLevel = std::array<int, 3>;

    static Table<int, UnitCharacterInfo>& _Infos() { return _infos(); }
    static LevelTable& levelInfoDic();
    static LevelTable& eqlevelInfoDic();
    static LevelTable& cardlevelInfoDic();
    static std::vector<BreakLevel>& breakLevelList();

    static void ParseJson(const engine::Json& rows);
    static void ParseLevelJson(const engine::Json& content);
    static void ParseEqLevelJson(const engine::Json& content);
    static void ParseCardLevelJson(const engine::Json& content);
    static void ParseBreakLevel(const engine::Json& content);

    /// New stats for a party member, at full HP. Null, with an error in the log, for an unknown id.
    static std::shared_ptr<CharacterData> getCharacterData(int characterId);
};

/// The profile texts of a character.
struct CharacterMoreInfo {
    int id = 0;
    std::string name, height, weight, birthday, bloodType, weapon, interest, backstory;
};

class CharacterMoreInfoMgr : public TableManager<int, CharacterMoreInfo> {
public:
    static void ParseCharaJson(const engine::Json& content);
};

/// One level of the player.
struct RoleLevelInfo {
    int roleLevel = 0;
    int roleExp = 0;
    int questLimit = 0;
};

class RoleLevelMgr : public TableManager<int, RoleLevelInfo> {
public:
    static void ParseJson(const engine::Json& content);
};

}  // namespace torvi
