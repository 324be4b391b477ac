/*
 * Fills the tables of commands, monsters, battle commands and extra effects from JSON rows. For
 * the first three, a reader copies the columns into a row and returns the row's id to the shared
 * parsing helper. Extra effects are added one by one instead, because an id that is already
 * present keeps its row. Columns are tied to fields by name and by hand, so a new field needs its
 * own `Read`.
 */
#include "data/tables/battle_tables.h"

#include "battle/rules/battle_command.h"
#include "data/tables/table_reader.h"
#include "engine/core/text.h"
#include "framework/windows/pop_tips.h"

namespace torvi {

void CommandMgr::ParseJson(const engine::Json& rows) {
    ParseRows(_infos(), rows, [](const Columns& columns, CommandInfo& row) {
        columns.Read("CommandID", row.commandID)
            .Read("CommandName", row.commandName)
            .Read("Animation", row.animation)
            .Read("BaseDamage", row.baseDamage)
            .Read("BaseDMGRate", row.baseDMGRate)
            .Read("DamageElement", row.damageElement)
            .Read("ExtraEffect", row.extraEffect);
        // Returned after the reading, since the id is itself one of the columns.
        return row.commandID;
    });
}

void MonsterMgr::ParseJson(const engine::Json& rows) {
    ParseRows(_Infos(), rows, [](const Columns& columns, MonsterInfo& row) {
        // Attack, defence, hit points and critical level each have two columns, a base value and a
        // growth; `MonsterAtk` goes with `MonsterAtkGrowth`. Swapping the two names would still
        // compile.
        columns.Read("MonsterID", row.monsterID)
            .Read("MonsterName", row.monsterName)
            .Read("MonsterResource", row.monsterResource)
            .Read("CommandList", row.commandList)
            .Read("PassiveSkill", row.passiveSkill)
            .Read("MonsterAtk", row.monsterAtk)
            .Read("MonsterDef", row.monsterDef)
            .Read("MonsterHP", row.monsterHP)
            .Read("MonsterCritLevel", row.monsterCritLevel)
            .Read("MonsterAtkGrowth", row.monsterAtkGrowth)
            .Read("MonsterDefGrowth", row.monsterDefGrowth)
            .Read("MonsterHPGrowth", row.monsterHPGrowth)
            .Read("MonsterCritLevelGrowth", row.monsterCritLevelGrowth)
            .Read("ExpRate", row.expRate)
            .Read("CoinRate", row.coinRate)
            .Read("ElementDef", row.elementDef)
            .Read("NormalAttack", row.normalAttack)
            .Read("SpecialAttack", row.specialAttack);
        return row.monsterID;
    });
}

void BattlecommandMgr::ParseJson(const engine::Json& reply) {
    ParseKeyedRows(_infos(), RowsInReply(reply, "battlecommand"),
                   [](int name, const Columns& columns, BattleCommand& row) {
                       // The id is not a column here but the key that the row stands under. The
                       // helper hands it in, and the reader returns it unchanged.
                       columns.Read("CommandID", row.CommandId).Read("BaseDMGRate", row.BaseDMGRate);
                       return name;
                   });
}

void ExtraeffectMgr::PaseJson(const engine::Json& rows) {
    engine::LogInfo("{}", engine::Excerpt(rows.Dump()));
    for (const engine::Json& json : rows) {
        ExtraEffectInfo row;
        // Two columns go to fields of another name: "EffectRemove" fills `effectRemoveCondition`,
        // and "OverlayType" fills `calculateType`.
        Columns(json)
            .Read("EffectID", row.effectID)
            .Read("EffectName", row.effectName)
            .Read("EffectIcon", row.effectIcon)
            .Read("EffectDesc", row.effectDesc)
            .Read("EffectProp", row.effectProp)
            .Read("EffectDuration", row.effectDuration)
            .Read("EffectTiming", row.effectTiming)
            .Read("EffectConditionTarget", row.effectConditionTarget)
            .Read("EffectCondition", row.effectCondition)
            .Read("EffectRemoveTiming", row.effectRemoveTiming)
            .Read("EffectRemoveTarget", row.effectRemoveTarget)
            .Read("EffectRemove", row.effectRemoveCondition)
            .Read("EffectTarget", row.effectTarget)
            .Read("EffectType", row.effectType)
            .Read("OverlayType", row.calculateType)
            .Read("EffectValue", row.effectValue);
        // The row keeps its id as text, while the table is keyed by number, so "12" is filed under
        // 12. The id has to be taken before the row is moved into the table.
        const int id = engine::ParseInt(row.effectID);
        // The first row of an id stays, and a later one is dropped with a tip on screen. This
        // covers repeats within one list too, since each row is added before the next is checked.
        if (_infos().Contains(id)) {
            PopTips::ShowPopTips("特效更新重复！");
        } else {
            _infos().Add(id, std::make_shared<ExtraEffectInfo>(std::move(row)));
        }
    }
}

// Adds the rows whose ids are new and passes over known ones without a tip. If the table holds 1
// and 2 and the list brings 2, 3 and 3, both rows of 3 are handed on; `PaseJson` adds the first
// and shows the tip for the second.
void ExtraeffectMgr::MergeJson(const engine::Json& rows) {
    engine::Json unknown = engine::Json::Array();
    for (const engine::Json& row : rows) {
        if (!_infos().Contains(Columns(row).Int("EffectID"))) unknown.Add(row);
    }
    PaseJson(unknown);
}

}  // namespace torvi
