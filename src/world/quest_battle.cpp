/*
 * Supplies a battle with the units and numbers that the server sent, and sends the outcome back.
 * `StartQuestBattle` selects the source before the scene loads and the battle is created; `Party`,
 * `PrepareMember` and `PrepareEnemy` then fill it from the roster and the enemy records. `OnEnd`
 * and `GiveUp` both pass through `Report`, which sends one result per source, so each battle needs
 * a new source.
 */
#include "world/quest_battle.h"

#include <algorithm>

#include "battle/field/battle_ground.h"
#include "battle/rules/character_data.h"
#include "battle/units/character.h"
#include "battle/waves/character_batch_manager.h"
#include "controllers/map/map_msg_controller.h"
#include "controllers/role/role_msg_controller.h"
#include "data/tables/character_tables.h"
#include "engine/core/log.h"
#include "engine/scene/scene_graph.h"
#include "framework/scene_system.h"
#include "framework/windows/ui_system.h"
#include "story/torvi_user_data.h"
#include "world/map_ui.h"
#include "world/site_map_ui.h"

namespace torvi {

std::vector<PartyMember> QuestBattleSource::Party() {
    std::vector<std::shared_ptr<BattleUnit>> units = BattleRoster::Instance().battleUnitList;
    // Sorts a copy, so the roster keeps its own order. The sort is stable: units with equal
    // `teamIndex` stay in the order of the roster.
    std::ranges::stable_sort(units, [](const auto& a, const auto& b) { return a->teamIndex < b->teamIndex; });
    std::vector<PartyMember> party;
    for (const std::shared_ptr<BattleUnit>& unit : units) {
        if (static_cast<int>(party.size()) == BattleGround::kTeamSize) break;
        const std::shared_ptr<CharacterData> data = CharacterInfoMgr::getCharacterData(unit->charaid);
        if (!data) {
            engine::LogWarning("the quest battle names the character {}, which the tables lack", unit->charaid);
            continue;
        }
        // The place comes from the party's size, not from `teamIndex`, so a skipped unit leaves no
        // gap: if the second of three is unknown, the third takes place 2.
        party.push_back({static_cast<int>(party.size()) + 1, unit->charaid, data});
    }
    return party;
}

void QuestBattleSource::PrepareMember(Character& unit, int characterId) {
    // The base class goes first, so that the roster's numbers are the last ones written.
    BattleSource::PrepareMember(unit, characterId);
    const auto sent = std::ranges::find(BattleRoster::Instance().battleUnitList, characterId, &BattleUnit::charaid);
    if (sent == BattleRoster::Instance().battleUnitList.end()) return;
    // The server's numbers hold: they carry the player's strengthening.
    CharacterData& stats = *unit.data();
    stats.Level = (*sent)->level;
    stats.BaseAtk = (*sent)->CharacterAtk;
    stats.BaseDef = (*sent)->def;
    stats.BaseHp = (*sent)->hp;
    stats.BaseCritLevel = (*sent)->critlevel;
    stats.BaseSp = (*sent)->baseSp;
    // A `maxSp` of 0 or less leaves the value that is already there.
    if ((*sent)->maxSp > 0) stats.MaxSp = (*sent)->maxSp;
    // Comes last, so that `MaxHP()` is asked with the new numbers in place.
    stats.CurrentHP = stats.MaxHP();
}

void QuestBattleSource::PrepareEnemy(Character& unit, const BattleEnemy& record) {
    BattleSource::PrepareEnemy(unit, record);
    // Without positive hit points the whole record is passed over, its attack, defence and level
    // included.
    if (record.hp <= 0) return;
    CharacterData& stats = *unit.data();
    stats.BaseHp = record.hp;
    stats.BaseAtk = record.atk;
    stats.BaseDef = record.def;
    stats.BaseCritLevel = record.critLevel;
    stats.Level = record.level;
    stats.CurrentHP = stats.MaxHP();
}

CharacterBatchManager QuestBattleSource::Waves() {
    return CharacterBatchManager();
}

void QuestBattleSource::Report(const BattleGround& battle, bool won) {
    // `exchange` returns the old flag while setting it, so an end that follows a surrender sends
    // nothing more.
    if (std::exchange(reported_, true)) return;
    MapMsgController::Instance().SendFinishFight(battle.enemiesDown, won ? MapMsgController::kWon : 0);
}

void QuestBattleSource::OnEnd(BattleGround& battle, bool won) {
    Report(battle, won);
}

void QuestBattleSource::GiveUp() {
    if (const auto battle = engine::FindComponent<BattleGround>()) Report(*battle, false);
}

void QuestBattleSource::Abandon(const std::string& brokenFile) {
    // The name is captured by value, because the box may open only after a scene has loaded, when
    // the caller's string can be gone.
    ReturnFromQuestBattle([brokenFile] { PopAbandonedBattleBox(brokenFile); });
}

void ReturnFromQuestBattle(engine::Callback<> then) {
    const auto& stay = RoleMsgController::Instance().playerStateInfo;
    // The battle goes as a story battle's does, with its effects and kept templates.
    BattleGround::DisposeBattle();
    if (!stay || !MapUI::IsDistrictScene(stay->DistrictID)) return ReturnToWorldMap(then);
    UISystem::Instance().CreateLoadingBox();
    SceneSystem::Instance()->LoadScene(stay->DistrictID, engine::SceneMode::Single, [then] {
        // What is left of the battle goes while the loading box still covers the scene; `then`
        // runs last, in the finished district.
        if (const auto left = engine::FindObject("BattleRoot(Clone)")) left->DestroyNow();
        UISystem::Instance().DestroyLoadingBox();
        then();
    });
}

void StartQuestBattle(const std::string& scene) {
    BattleSource::Select(std::make_shared<QuestBattleSource>());
    SceneSystem::Instance()->LoadBattleScene(scene, engine::SceneMode::Single, {}, [] {
        BattleGround::CreateBattle();
        UISystem::Instance().DestroyLoadingBox();
    });
}

}  // namespace torvi
