/*
 * Turns the records of characters, orders and command cards into one common snapshot, and works
 * out how far through a level an amount of experience is. Owned finds a record in the player's
 * dictionaries and hands it to the matching Of, which copies the fields, so a snapshot keeps its
 * old values when the record changes later. Levels picks the table for the kind, and ProgressAt or
 * PreviewProgress then reads such a table. Both of these settle on a level and leave the
 * arithmetic to Within.
 */
#include "screens/character/growth.h"

#include <algorithm>

#include <fmt/format.h>

#include "controllers/role/role_msg_controller.h"

namespace torvi {
namespace {

using LevelTable = CharacterInfoMgr::LevelTable;

/// `gained` counts from the start of the level, which the table has.
LevelProgress Within(const LevelTable& table, int level, std::int64_t gained) {
    // The level must be in the table; both callers make sure of that first.
    const std::int64_t start = table.At(level);
    std::int64_t previous = start, next = start;
    for (const auto& [other, exp] : table) {
        // Neighbours are found by level number, so the order of the rows does not matter. The
        // 64-bit sum keeps level - 1 and level + 1 from overflowing an int.
        if (other == level - std::int64_t{1}) previous = exp;
        if (other == level + std::int64_t{1}) next = exp;
    }
    // If level 2 starts at 100 and level 3 at 300, a gain of 150 gives 150 of 200. A negative gain
    // counts as 0.
    if (next > start) return {level, std::max<std::int64_t>(gained, 0), next - start};
    // Without a higher next start the last step is shown as full: from 100 to 300 that is 200 of
    // 200. A table with a single row gives 0 of 0, which Fill also reports as full.
    const std::int64_t lastStep = std::max<std::int64_t>(start - previous, 0);
    return {level, lastStep, lastStep};
}

}  // namespace

// In all three overloads stage 0 takes the first cost field and every other stage the second, even
// when no uncap is left. IsFullyUncapped tells whether the cost still means anything.
std::optional<Growable> Growable::Of(const std::shared_ptr<UnitCharacterInfo>& character) {
    if (!character) return std::nullopt;
    return Growable{
        .kind = RoleMsgController::kCharacter,
        .id = character->charaid,
        .tableId = character->charaid,
        .name = character->name,
        .icon = "",
        .rank = kCharacterRank,
        .level = character->level,
        .exp = character->exp,
        .uncap = character->uncap,
        .uncapMax = kLastStage,
        .stats = {character->CharacterAtk, character->def, character->hp, character->critlevel},
        .nextUncapCost = character->uncap == 0 ? character->u1_uncapMaterials : character->u2_uncapMaterials,
        .decomposed = ""};
}

std::optional<Growable> Growable::Of(const std::shared_ptr<EquipInfo>& order) {
    if (!order) return std::nullopt;
    return Growable{.kind = RoleMsgController::kOrder,
                    .id = order->id,
                    .tableId = order->orderID,
                    .name = order->orderName,
                    .icon = fmt::format("Imgs/Order/OrderIcon_{}", order->orderID),
                    .rank = order->orderRank,
                    .level = order->orderLevel,
                    .exp = order->exp,
                    .uncap = order->uncap,
                    .uncapMax = order->uncapMax,
                    .stats = {order->orderAtk, order->orderDef, order->hp, order->orderCritLevel},
                    .nextUncapCost = order->uncap == 0 ? order->u_OrderUncapMaterials : order->u2_OrderUncapMaterials,
                    .decomposed = order->orderDecomposed};
}

std::optional<Growable> Growable::Of(const std::shared_ptr<CardInfo>& card) {
    if (!card) return std::nullopt;
    return Growable{.kind = RoleMsgController::kCard,
                    .id = card->id,
                    .tableId = card->cmdCardID,
                    .name = card->cmdCardName,
                    .icon = fmt::format("Imgs/CMDCard/CMDCardIcon_{}", card->cmdCardID),
                    .rank = card->cmdCardRank,
                    .level = card->level,
                    .exp = card->exp,
                    .uncap = card->uncap,
                    .uncapMax = card->uncapMax,
                    .stats = {card->cmdCardAtk, card->cmdCardDef, card->hp, card->cmdCardCritLevel},
                    .nextUncapCost = card->uncap == 0 ? card->u_CMDCardUncapMaterials : card->u2_CMDCardUncapMaterials,
                    .decomposed = card->cmdCardDecomposed};
}

// A kind that is neither order nor card is looked up as a character, and Levels falls back in the
// same way.
std::optional<Growable> Growable::Owned(int kind, int id) {
    const RoleMsgController& player = RoleMsgController::Instance();
    if (kind == RoleMsgController::kOrder) return Of(player.equipDic.ValueOr(id));
    if (kind == RoleMsgController::kCard) return Of(player.cardDic.ValueOr(id));
    return Of(player.characterDic.ValueOr(id));
}

const LevelTable& Growable::Levels() const {
    if (kind == RoleMsgController::kOrder) return CharacterInfoMgr::eqlevelInfoDic();
    if (kind == RoleMsgController::kCard) return CharacterInfoMgr::cardlevelInfoDic();
    return CharacterInfoMgr::levelInfoDic();
}

float LevelProgress::Fill() const {
    // The comparison also catches a need of 0, so the division never sees it.
    return have >= need ? 1 : static_cast<float>(static_cast<double>(have) / static_cast<double>(need));
}

LevelProgress ProgressAt(const LevelTable& table, int level, int exp) {
    if (!table.IsEmpty()) {
        // minmax needs a range that is not empty, hence the check around it.
        const auto [lowest, highest] = std::ranges::minmax(table.Keys());
        level = std::clamp(level, lowest, highest);
    }
    // Reached for an empty table, or when the clamped level falls into a gap between rows.
    if (!table.Contains(level)) return {level, 0, 0};
    // Above level 1 the stored experience is a running total: 1200 at a level that starts at 1000
    // is a gain of 200. At level 1 it is taken as it is.
    return Within(table, level, level == 1 ? exp : std::int64_t{exp} - table.At(level));
}

LevelProgress PreviewProgress(const LevelTable& table, std::int64_t totalExp) {
    if (table.IsEmpty()) return {};
    int reached = std::ranges::min(table.Keys());
    for (const auto& [level, start] : table) {
        // Every row is looked at, so the table need not be sorted. With starts of 0, 100 and 300,
        // a total of 250 reaches level 2; a total below every start stays at the lowest level.
        if (start <= totalExp) reached = std::max(reached, level);
    }
    return Within(table, reached, totalExp - table.At(reached));
}

std::optional<int> LevelCap(int rank, int uncap) {
    std::optional<int> found;
    for (const auto& [rowRank, rowUncap, cap] : CharacterInfoMgr::breakLevelList()) {
        // If several rows match, the last one wins.
        if (rowRank == rank && rowUncap == uncap) found = cap;
    }
    return found;
}

}  // namespace torvi
