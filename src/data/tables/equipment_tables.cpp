/*
 * Reads command cards and orders out of their content sections into one table each. In both, a row
 * is split in two: a named block with the base values, and an optional "Uncap" block with up to
 * two stages. The lambdas read the base block themselves and leave the stages to a shared helper,
 * which writes straight into the row through references and returns the highest stage found. The
 * fields that describe a player's own copy, such as experience and level, are not touched here and
 * keep their defaults.
 */
#include "data/tables/equipment_tables.h"

#include "data/tables/table_reader.h"

namespace torvi {
namespace {

/// The fields that one uncap stage of a card or an order is read into.
struct UncapFields {
    // References into the row being filled, so reading a stage changes the row at once. The
    // callers fill this struct by position, and neighbours of the same type can be swapped without
    // an error from the compiler, so the order here must match the lists in both parsers.
    int &id, &rank;
    std::string &materials, &upgrade;
    int &atkGrowth, &defGrowth, &hpGrowth, &critLevelGrowth;
};

/// Reads the stages that the row has, whose columns all begin with `prefix`, and returns the highest.
int ReadUncapStages(const Columns& row, const std::string& prefix, const UncapFields& first,
                    const UncapFields& second) {
    // A row without the block cannot be uncapped: its stage fields keep their defaults and its
    // highest stage is 0.
    if (!row.Has("Uncap")) return 0;
    const Columns stages = row.Block("Uncap");
    int highest = 0;
    for (const int number : {1, 2}) {
        const std::string name = std::to_string(number);
        // A stage that is absent is skipped and does not end the loop, so a row with only "2"
        // still has its second stage read.
        if (!stages.Has(name)) continue;
        const UncapFields& fields = number == 1 ? first : second;
        // The prefix completes the column names: "Order" and "UncapRank" give "OrderUncapRank",
        // and with "CMDCard" the same line reads "CMDCardUncapRank".
        stages.Block(name)
            .Read(prefix + "ID", fields.id)
            .Read(prefix + "UncapRank", fields.rank)
            .Read(prefix + "UncapMaterials", fields.materials)
            .Read(prefix + "UncapUpgrade", fields.upgrade)
            .Read(prefix + "AtkGrowth", fields.atkGrowth)
            .Read(prefix + "DefGrowth", fields.defGrowth)
            .Read(prefix + "HPGrowth", fields.hpGrowth)
            .Read(prefix + "CritLevelGrowth", fields.critLevelGrowth);
        // The stages are tried in rising order, so the last one found is the highest: "1" alone
        // gives 1, and "1" with "2" gives 2.
        highest = number;
    }
    return highest;
}

}  // namespace

void CardMgr::PaseJson(const engine::Json& content) {
    ParseRows(_infos(), RowsInContent(content, "cmdcard"), [](const Columns& columns, CardInfo& row) {
        columns.Block("CMDCard")
            .Read("CMDCardID", row.cmdCardID)
            .Read("CMDCardType", row.cmdCardType)
            .Read("CMDCardNumber", row.cmdCardNumber)
            .Read("CMDCardName", row.cmdCardName)
            .Read("CMDCardIcon", row.cmdCardIcon)
            .Read("CMDCardRank", row.cmdCardRank)
            .Read("CMDCardElement", row.cmdCardElement)
            .Read("CommandID", row.commandID)
            .Read("DamageElement", row.damageElement)
            .Read("ExtraDamage", row.extraDamage)
            .Read("DMGRateBoost", row.dmgRateBoost)
            .Read("DMGRateBoostType", row.dmgRateBoostType)
            .Read("ExtraEffect", row.extraEffect)
            .Read("CMDCardAtk", row.cmdCardAtk)
            .Read("CMDCardDef", row.cmdCardDef)
            .Read("CMDCardHP", row.cmdCardHP)
            .Read("CMDCardCritLevel", row.cmdCardCritLevel)
            .Read("CMDCardAtkGrowth", row.cmdCardAtkGrowth)
            .Read("CMDCardDefGrowth", row.cmdCardDefGrowth)
            .Read("CMDCardHPGrowth", row.cmdCardHPGrowth)
            .Read("CMDCardCritLevelGrowth", row.cmdCardCritLevelGrowth)
            .Read("CMDCardDecomposed", row.cmdCardDecomposed);
        // Gets the whole row and not the "CMDCard" block, because "Uncap" lies beside that block.
        // The first list is stage 1, the second stage 2.
        row.uncapMax = ReadUncapStages(
            columns, "CMDCard",
            {row.u_CMDCardID, row.u_CMDCardUncapRank, row.u_CMDCardUncapMaterials, row.u_CMDCardUncapUpgrade,
             row.u_CMDCardAtkGrowth, row.u_CMDCardDefGrowth, row.u_CMDCardHPGrowth, row.u_CMDCardCritLevelGrowth},
            {row.u2_CMDCardID, row.u2_CMDCardUncapRank, row.u2_CMDCardUncapMaterials, row.u2_CMDCardUncapUpgrade,
             row.u2_CMDCardAtkGrowth, row.u2_CMDCardDefGrowth, row.u2_CMDCardHPGrowth, row.u2_CMDCardCritLevelGrowth});
        // The id comes from inside the block, so it is known only after the base values are read.
        return row.cmdCardID;
    });
}

void EquipMgr::PaseJson(const engine::Json& content) {
    ParseRows(_infos(), RowsInContent(content, "order"), [](const Columns& columns, EquipInfo& row) {
        columns.Block("Order")
            .Read("OrderID", row.orderID)
            .Read("OrderSet", row.orderSet)
            .Read("OrderName", row.orderName)
            .Read("OrderIcon", row.orderIcon)
            .Read("OrderRank", row.orderRank)
            .Read("ExtraElementDef", row.extraElementDef)
            .Read("DMGRateBoost", row.dmgRateBoost)
            .Read("DMGRateBoostType", row.dmgRateBoostType)
            .Read("OrderAtk", row.orderAtk)
            .Read("OrderDef", row.orderDef)
            .Read("OrderHP", row.orderHP)
            .Read("OrderCritLevel", row.orderCritLevel)
            .Read("OrderAtkGrowth", row.orderAtkGrowth)
            .Read("OrderDefGrowth", row.orderDefGrowth)
            .Read("OrderHPGrowth", row.orderHPGrowth)
            .Read("OrderCritLevelGrowth", row.orderCritLevelGrowth)
            .Read("OrderDecomposed", row.orderDecomposed);
        // Same layout as for cards, with "Order" as the prefix, so a new stage column belongs in
        // the helper and in both row types.
        row.uncapMax = ReadUncapStages(
            columns, "Order",
            {row.u_OrderID, row.u_OrderUncapRank, row.u_OrderUncapMaterials, row.u_OrderUncapUpgrade,
             row.u_OrderAtkGrowth, row.u_OrderDefGrowth, row.u_OrderHPGrowth, row.u_OrderCritLevelGrowth},
            {row.u2_OrderID, row.u2_OrderUncapRank, row.u2_OrderUncapMaterials, row.u2_OrderUncapUpgrade,
             row.u2_OrderAtkGrowth, row.u2_OrderDefGrowth, row.u2_OrderHPGrowth, row.u2_OrderCritLevelGrowth});
        return row.orderID;
    });
}

}  // namespace torvi
