/*
 * Copies columns of the server's rows into the records of characters, orders and cards. The
 * functions write straight into the record they are given, so a caller that must not be left with
 * a half-read record passes a copy, as `UpdateWhole` does.
 */
#include "controllers/role/owned_rows.h"

namespace torvi {

std::vector<int> ReadSlots(const engine::Json& list) {
    std::vector<int> ids;
    // An empty slot still takes its place in the list, since the position is the slot: "12", "",
    // "7" become 12, 0, 7.
    for (const engine::Json& slot : list) ids.push_back(slot.Text().empty() ? 0 : slot.ToInt());
    return ids;
}

void ReadBattleValues(const Columns& row, UnitCharacterInfo& character) {
    row.Read("atk", character.CharacterAtk)
        .Read("def", character.def)
        .Read("hp", character.hp)
        .Read("critlevel", character.critlevel);
}

void ReadGrowingValues(const Columns& row, UnitCharacterInfo& character) {
    // The battle values are a part of the growing ones. They have a reader of their own for rows
    // that carry nothing else.
    ReadBattleValues(row, character);
    // "attack" fills `attacks` and is a different column from "atk", which `ReadBattleValues` puts
    // into `CharacterAtk`.
    row.Read("exp", character.exp)
        .Read("level", character.level)
        .Read("uncap", character.uncap)
        .Read("attack", character.attacks)
        .Read("commandtimes", character.commandtimes)
        .Read("elementdef", character.elementdef)
        .Read("passiveskill", character.passiveskill);
}

void ReadGrowingValues(const Columns& row, EquipInfo& order) {
    // The column names are shared with the other kinds, but the fields are not: "level" is
    // `orderLevel` here and `level` on a card.
    row.Read("atk", order.orderAtk)
        .Read("critlevel", order.orderCritLevel)
        .Read("def", order.orderDef)
        .Read("dmgrateboost", order.dmgRateBoost)
        .Read("equip", order.equip)
        .Read("exp", order.exp)
        .Read("extraelementdef", order.extraElementDef)
        .Read("hp", order.hp)
        .Read("level", order.orderLevel)
        .Read("uncap", order.uncap);
}

void ReadGrowingValues(const Columns& row, CardInfo& card) {
    row.Read("atk", card.cmdCardAtk)
        .Read("critlevel", card.cmdCardCritLevel)
        .Read("def", card.cmdCardDef)
        .Read("dmgrateboost", card.dmgRateBoost)
        .Read("equip", card.equip)
        .Read("exp", card.exp)
        .Read("extradamage", card.extraDamage)
        .Read("extraeffect", card.extraEffect)
        .Read("hp", card.hp)
        .Read("level", card.level)
        .Read("uncap", card.uncap);
}

}  // namespace torvi
