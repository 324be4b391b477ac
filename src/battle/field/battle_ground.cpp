// Setting a battle up, and taking it down.

#include "battle/field/battle_ground.h"

#include "battle/field/battle_source.h"
#include "battle/hits/attacked.h"
#include "battle/rules/battle_calculator.h"
#include "battle/rules/battle_result_calculator.h"
#include "battle/units/character.h"
#include "battle_view/camera/battle_camera_controller.h"
#include "battle_view/camera/feature_action_controller.h"
#include "battle_view/effects/effect_manager.h"
#include "battle_view/hud/battle_ui.h"
#include "battle_view/hud/character_button.h"
#include "battle_view/hud/count_down_progress_bar.h"
#include "battle_view/hud/middle_info_effect.h"
#include "battle_view/hud/score_progress_bar.h"
#include "battle_view/hud/skill_info_bar.h"
#include "battle_view/timing/stiff.h"
#include "battle_view/timing/straight.h"
#include "battle_view/timing/time_slow.h"
#include "data/tables/battle_tables.h"
#include "engine/audio/audio.h"
#include "engine/core/text.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "framework/audio_system.h"
#include "framework/game_client.h"
#include "framework/resources/resource_manager.h"
#include "story/torvi_user_data.h"

namespace torvi {
namespace {

using engine::Ref;

/// The places of a wave's first, second and third enemy.
constexpr std::array<std::size_t, BattleGround::kTeamSize> kFirstFormation{1, 3, 5}, kOtherFormation{4, 0, 2};
/// How far behind their places the enemies of a later wave appear.
constexpr float kWalkInDistance = 4;
constexpr float kOpeningDelay = 0.3f;

// Kept in shared storage and not in the battle, so that the static accessors work without one. The
// values outlive a battle, which is why `InitBattle` and `Dispose` set them back.
struct Progress {
    int round = 0;
    float startTime = 0;
};

// Looks at the template without spawning it. The `Character` must sit on the template's own
// object; one on a child does not count.
bool IsFighterModel(const std::string& name) {
    const Ref<engine::Object> model = ResourceManager::Instance().getModelPrefab(name);
    return model && model->Get<Character>();
}

// The team is emptied before the first fighter goes, so code that runs during the destruction
// finds no half-destroyed team.
void DestroyAll(BattleGround::Team& team) {
    for (const Ref<Character>& unit : std::exchange(team, {})) {
        if (unit) unit->Owner().DestroyNow();
    }
}

}  // namespace

void BattleGround::Describe(engine::Schema<BattleGround>& schema) {
    schema.Required("battleUI", &BattleGround::battleUI)
        .Required("middleInfoEffect", &BattleGround::middleInfoEffect)
        .Required("timeSlow", &BattleGround::timeSlow)
        .Required("skillInfoBar", &BattleGround::skillInfoBar)
        .Required("round", &BattleGround::round)
        .Required("enemyNum", &BattleGround::enemyNum)
        .Required("battleCamera", &BattleGround::battleCamera)
        .Required("spotLight", &BattleGround::spotLight)
        .Required("ac", &BattleGround::ac)
        .Required("rolePoints", &BattleGround::rolePoints)
        .Required("rightPositions", &BattleGround::rightPositions)
        .Required("leftPositions", &BattleGround::leftPositions)
        .Required("curve_GoAhead", &BattleGround::curve_GoAhead)
        .Required("curve_BackAway", &BattleGround::curve_BackAway)
        .Required("curve_Ascend", &BattleGround::curve_Ascend)
        .Required("curve_Descend", &BattleGround::curve_Descend)
        .Required("curve_HitDown", &BattleGround::curve_HitDown)
        .Required("curve_Rebound", &BattleGround::curve_Rebound)
        .Optional("curve_Stiff", &BattleGround::curve_Stiff)
        .Optional("curve_Straight", &BattleGround::curve_Straight)
        .Operation("switchPlayerAutoAttack", &BattleGround::switchPlayerAutoAttack)
        .Operation("openSettings", &BattleGround::openSettings)
        .Operation("openAcceleration", &BattleGround::openAcceleration)
        .Operation("OnClickChangeTarget", &BattleGround::OnClickChangeTarget)
        .Operation("OnClickCharacter1", &BattleGround::OnClickCharacter1)
        .Operation("OnClickCharacter2", &BattleGround::OnClickCharacter2)
        .Operation("OnClickCharacter3", &BattleGround::OnClickCharacter3)
        .Operation("revivePlayerTeamAndContinueFight", &BattleGround::revivePlayerTeamAndContinueFight);
}

int& BattleGround::NRound() {
    return engine::Shared<Progress>().round;
}

float& BattleGround::startTime() {
    return engine::Shared<Progress>().startTime;
}

// `InitBattle` sets the source before anything else, because making the teams and the waves
// depends on it.
BattleSource& BattleGround::Source() const {
    return engine::Require(source_, "the source of a battle that is not set up");
}

Ref<BattleGround> BattleGround::CreateBattle() {
    const Ref<engine::Object> root = engine::Spawn("GUI/BattleGround/BattleRoot", &GameClient::Instance()->Owner());
    const Ref<BattleGround> battle = root->GetInChildren<BattleGround>();
    battle->InitBattle();
    return battle;
}

void BattleGround::DisposeBattle() {
    // Done before the search for the root, so that the chosen source is dropped even when no
    // battle exists.
    BattleSource::Select(nullptr);
    const Ref<engine::Object> root = engine::FindObject("BattleRoot(Clone)");
    if (!root) return;
    FeatureActionController::Instance()->dispose();
    EffectManager::Instance()->Dispose();
    // The battle stops its tasks and destroys its fighters while the root still stands. The
    // templates are cleared last, when nothing spawned for the battle is left.
    root->GetInChildren<BattleGround>()->Dispose();
    root->DestroyNow();
    ResourceManager::Instance().clearDictionary();
}

// The order matters: the source comes first, then the waves, then the party, then the enemies,
// since each enemy draws its first target from the party. Only when both sides stand are the
// targets set and the camera points placed.
void BattleGround::InitBattle() {
    source_ = BattleSource::Current();
    NRound() = 0;
    cameraRig_ = Get<BattleCameraController>();
    mainCameraCullingMask = battleCamera->cullingMask;
    battleCamera->clear = engine::Camera::Clear::Color;
    battleCamera->background = engine::kBlack;
    SetUpDistortion();

    AudioSystem::PlayBGM(ac);
    BattleResultCalculator::Instance().updateBattleResultConfigByJson();
    ResetBars();
    battleUI->countDownProgressBar->onFinished = {this, &BattleGround::resetCountDownStatus};

    characterBatchManager = source_->Waves();
    ShowWaveNumber();
    load_switch = false;
    initPlayerTeamData();
    // When a wave cannot be fought, no enemy is made at all. The enemy team stays empty,
    // `isSetUp_` becomes false, and `startBattle` abandons the battle.
    if (EveryWaveCanBeFought()) initEnemyData(0, characterBatchManager.getNextCharacterBatch(), true);
    curPlayerTank = getAliveTarget(playerTeam);
    isSetUp_ = curPlayerTank && getAliveTarget(enemyTeam);
    if (isSetUp_) AimAtFirstEnemy();
    updateRolePoints();
    cameraBackToOriginalPos();

    setEditorModeObjsVisible(GameClient::Instance()->BattleEditorMode());
    spotLight->SetEnabled(false);
    skillInfoBar->Owner().SetActive(false);
}

void BattleGround::ResetBars() {
    BattleCalculator::Instance()->clearComboCache();
    battleUI->scoreProgressBar->resetScore();
    battleUI->countDownProgressBar->resetCountDown();
}

void BattleGround::ShowWaveNumber() {
    enemyNum->SetText("WAVE:" + characterBatchManager.getBatchIdAndLength());
}

// Checked before the fight, because a wave without a single enemy could neither be beaten nor be let count as beaten.
bool BattleGround::EveryWaveCanBeFought() {
    const auto canFight = [](const std::shared_ptr<BattleEnemy>& enemy) {
        const auto row = MonsterMgr::GetInfoById(enemy->id);
        return row && IsFighterModel(row->monsterResource);
    };
    // The check steps through a copy, so the battle's own manager still hands out the first wave
    // afterwards.
    CharacterBatchManager waves = characterBatchManager;
    do {
        // This also refuses a wave whose list is empty, because `none_of` is true for an empty
        // range.
        if (std::ranges::none_of(waves.getNextCharacterBatch().ememyList, canFight)) return false;
    } while (!waves.ifTheLastEnemyBatch());
    return true;
}

void BattleGround::startBattle() {
    if (!isSetUp_) return AbandonBattle();
    source_->OnStart();
    // The test scene needs its scenery first, and `StartScene` opens the battle after adding it.
    // Any other battle opens at once.
    IsTestScene() ? StartScene(GameClient::Instance()->sceneId) : OpenBattle();
}

// Runs in three steps: a short delay, the start banner, and, when the banner calls back, the
// effects due at the start of battle followed by the first round. `announce` holds a copy of
// `begin`, since both run after this method has returned.
void BattleGround::OpenBattle() {
    const auto begin = [this] {
        updateAllCharacterFigureEffects(TimePoint::BATTLE_START);
        startFight();
    };
    const auto announce = [this, begin] {
        middleInfoEffect->show(MiddleInfoEffect::MIDDEL_INFO_STARTFIGHT, {this, begin});
    };
    After(kOpeningDelay, {this, announce});
}

void BattleGround::initPlayerTeamData() {
    const std::vector<PartyMember> party = source_->Party();
    playerTeam = Team(std::min<std::size_t>(party.size(), kTeamSize));
    // Each member is guarded alone, so one that cannot be made leaves its slot empty and the rest
    // still join.
    for (const PartyMember& member : party) Guarded([&] { AddMember(member); });
}

void BattleGround::AddMember(const PartyMember& member) {
    const auto row = CharacterInfoMgr::GetInfoById(member.characterId);
    const int index = member.slot - 1;
    // Slots count from 1 and must fit the size of the team: in a party of two, slot 3 gives index
    // 2 and is refused. So is a second member for a slot that is already taken.
    if (!row || !member.data || index < 0 || index >= std::ssize(playerTeam) || playerTeam[index]) {
        throw engine::Error("character {} cannot take slot {} of the party", member.characterId, member.slot);
    }
    const Ref<Character> unit = CreateUnit(row->charaResource, true, index, *rightPositions[index]);
    // Entered as soon as it exists, so that if a later step fails, the fighter still belongs to
    // the team and is destroyed with it.
    playerTeam[index] = unit;
    unit->Owner().SetName(fmt::format("player{}_{}", index, row->charaResource));
    unit->setData(member.data);
    // Written to the member's own data: -20 becomes 0, so the exact test for 0 below also finds a
    // member that came in with less.
    member.data->CurrentHP = std::max(member.data->CurrentHP, 0);
    unit->SetCurrentShieldValue(member.data->fShieldValue);

    source_->PrepareMember(*unit, member.characterId);
    const auto& buttons = battleUI->charaButtons;
    if (index < std::ssize(buttons) && buttons[index]) buttons[index]->Init(unit);
    unit->initFigureEffectInBattleCommands();
    // Comes last, when the data, the button and the effects are in place. A fallen member keeps
    // its slot and can be revived there.
    if (member.data->CurrentHP == 0) unit->setDeadStatus();
}

// Replaces the whole enemy team. At most three records of a wave are used, and one that fails
// leaves its slot empty without stopping the others.
void BattleGround::initEnemyData(int, const EnemyGroupInfo& wave, bool isFirstWave) {
    distroyEnemies();
    enemyTeam = Team(std::min<std::size_t>(wave.ememyList.size(), kTeamSize));
    for (int index = 0; index < std::ssize(enemyTeam); ++index) {
        Guarded([&] { AddEnemy(index, *wave.ememyList[index], wave.teamType, isFirstWave); });
    }
    if (const Ref<Character> first = getAliveTarget(enemyTeam)) battleUI->updateAttackSelectAnimPos(first);
}

void BattleGround::AddEnemy(int index, const BattleEnemy& record, int formation, bool isFirstWave) {
    const auto row = MonsterMgr::GetInfoById(record.id);
    if (!row) throw engine::Error("there is no monster {}", record.id);
    // Formation 1 fills places 1, 3 and 5, and any other number fills 4, 0 and 2. The second enemy
    // of formation 2 thus stands at `leftPositions[0]`.
    const std::size_t place = (formation == 1 ? kFirstFormation : kOtherFormation)[index];
    const Ref<Character> unit = CreateUnit(row->monsterResource, false, index, *leftPositions[place]);
    enemyTeam[index] = unit;
    unit->Owner().SetName(fmt::format("enemy{}_{}", index, enemiesCount));
    unit->UID = record.uid;
    unit->monsterInfo = row;
    unit->initSpecialAttack(row.get());
    source_->PrepareEnemy(*unit, record);

    CharacterData& stats = *unit->data();
    // Filled only after the source has prepared the enemy, so that the HP matches the maximum
    // which that leaves.
    stats.CurrentHP = stats.MaxHP();
    stats.nMaxAttackNum = stats.nMaxOperateNum = stats.nMaxSkillNum = 1;
    unit->SetCurrentShieldValue(stats.fShieldValue);
    unit->SetCurrentTarget(ai.calculateAttackTarget(playerTeam));
    unit->showCollider(isEditorModeOpen);
    // The first wave already stands in its places. A later one is set back and walks in: with its
    // place at x = -3, an enemy starts at x = -7.
    if (isFirstWave) return;

    unit->Owner().SetLocalPosition(unit->vecOriginalPos - engine::kRight * kWalkInDistance);
    unit->usedUpOperate();
    unit->returnToTheOriginalPos();
}

// Gives back a fighter that is placed, turned to face the other side and fitted with the battle's
// curves, or throws. The caller enters it in a team.
Ref<Character> BattleGround::CreateUnit(const std::string& model, bool playerSide, int index,
                                        const engine::Object& place) {
    const Ref<Character> unit = ResourceManager::Instance().createCharacter(model);
    if (!unit) {
        engine::ContentError missing("there is no fighter model \"{}\"", engine::Excerpt(model));
        // A model that could not be loaded has been told of, with its reason.
        if (ResourceManager::Instance().isRefusedModel(model)) {
            missing.fault = std::make_shared<engine::ContentFault>(engine::ContentFault{model, /*told=*/true});
        }
        throw missing;
    }
    engine::Object& body = unit->Owner();
    // No team holds the body yet, so a failure in here has to destroy it, or it would stay in the
    // scene.
    try {
        const Ref<engine::Object> side =
            Owner().Find(playerSide ? "Battle3D/Characters/Me" : "Battle3D/Characters/Enemy");
        // The place hangs under another parent, so its position is converted to the side's own
        // space. The height is then dropped, which puts all fighters of a side on one level.
        const engine::Vec3 home = side->ToLocal(place.Position());
        body.SetParent(side, engine::Keep::LocalPose);
        body.SetLocalEuler({0, playerSide ? -90 : 90, 0});
        unit->Init(index, {home.x, 0, home.z}, this);
        unit->bIsControlSide = playerSide;

        unit->GoAheadSpeedCurve = curve_GoAhead;
        unit->BackAwaySpeedCurve = curve_BackAway;
        Attacked& reaction = *unit->Get<Attacked>();
        reaction.AscendCurve = curve_Ascend;
        reaction.DescendCurve = curve_Descend;
        reaction.HitDownCurve = curve_HitDown;
        reaction.ReboundCurve = curve_Rebound;
        unit->Get<Stiff>()->Curve = curve_Stiff;
        unit->Get<Straight>()->Curve = curve_Straight;
    } catch (const engine::Error& error) {
        body.DestroyNow();
        throw engine::Error("the model \"{}\" cannot fight: {}", model, error.what());
    }
    return unit;
}

void BattleGround::distroyEnemies() {
    DestroyAll(enemyTeam);
}

void BattleGround::Dispose() {
    // Delayed calls are stopped first, so that none of them reaches a fighter destroyed below.
    StopTasks();
    GameFinished = decided_ = true;
    playerCanOperate = false;
    startTime() = 0;
    // The calculator is shared and outlives the battle. A rate still raised by a special move
    // would carry over, because the delayed task that lowers it has just been stopped.
    BattleCalculator::Instance()->skillExtraRate = 1;
    for (Team* team : {&enemyTeam, &playerTeam}) {
        // The names are logged in a pass of their own, while the fighters still exist.
        for (const Ref<Character>& unit : Present(*team)) engine::LogInfo("释放:{}", unit->Owner().Name());
        DestroyAll(*team);
    }
}

void BattleGround::OnFrame() {
    if (!source_) return;
    updateController();
    // Comes before the test of `GameFinished`, so that the phase work below sees what the handover
    // has changed.
    if (isChangeSide && lastCharacterInRound) HandOver();
    if (!GameFinished) {
        updateRolePoints();
        MindParty();
        // The turn timer concerns manual play only, and waits until a member has acted in this
        // phase.
        if (isFirstPlayerCommandExcute && !isAutoAttack) updateCountDownStatus();
    }
    const bool editorMode = GameClient::Instance()->BattleEditorMode();
    // The mode is polled each frame, but the objects are touched only when it differs from what is
    // shown.
    if (editorMode != isEditorModeOpen) setEditorModeObjsVisible(editorMode);
}

}  // namespace torvi
