/*
 * Brings a chosen stage and party into the story's save, opens the battle and steps the game until
 * it reaches a wanted state. The scene is looked up from the save's current stage, so a battle is
 * planned before it is opened or loaded. The waits poll the battle's own flags once per frame.
 */
#include "support/battle_driver.h"

#include "battle/hits/attacked.h"
#include "data/tables/story_tables.h"
#include "engine/scene/scenes.h"
#include "framework/scene_system.h"
#include "story/torvi_user_data.h"

namespace support {
namespace {

using namespace torvi;

/// Twenty minutes of play.
constexpr int kLongestBattle = 20 * 60 * 60;

const std::string& StageScene() {
    return StageMgr::GetInfoById(TorviUserData::Instance().GetCurrStageId())->scene;
}

}  // namespace

void BattleDriver::SetUp() {
    GameDriver::SetUp();
    StartGame("Bare");
}

void BattleDriver::PlanBattle(const BattlePlan& plan) {
    StageInfo& stage = engine::Require(StageMgr::GetInfoById(plan.stageId), "the stage");
    // The enemies are written into the looked-up stage entry itself, not into a copy; an empty
    // list leaves the entry as it is.
    if (!plan.enemyList.empty()) stage.enemyList = plan.enemyList;

    TorviUserData& save = TorviUserData::Instance();
    save.stageProgress = stage.stageNumber;
    save.gameType = static_cast<GameType>(stage.difficulty);
    save.gameRoute = static_cast<GameRoute>(stage.route);
    save.clearCharacterDatas();
    int slot = 0;
    for (const int id : plan.party) {
        // Slots count from 1, so the default party gets the keys (1, 1010), (2, 1009) and (3,
        // 1011).
        save.AddCharacterInfo(PartyMember::Key(++slot, id), CharacterInfoMgr::getCharacterData(id));
    }
}

void BattleDriver::OpenBattle() {
    engine::Shared<engine::Scenes>().LoadNow(StageScene());
    battle = BattleGround::CreateBattle();
    battle->startBattle();
}

void BattleDriver::LoadBattle() {
    // Cleared first, so that the wait below cannot be met by an earlier battle.
    battle = nullptr;
    SceneSystem::Instance()->LoadBattleScene(StageScene(), engine::SceneMode::Single, nullptr,
                                             [this] { battle = BattleGround::CreateBattle(); });
    WaitUntil("the battle is set up", [this] { return static_cast<bool>(battle); });
}

void BattleDriver::StartBattle(const BattlePlan& plan) {
    PlanBattle(plan);
    OpenBattle();
    WaitForOrders();
}

void BattleDriver::WaitForOrders() {
    WaitUntil("the party may act", [this] {
        return battle->playerCanOperate && !battle->GameFinished &&
               std::ranges::all_of(BattleGround::Present(battle->playerTeam), &Character::isInTheOriginalPosAndIdle);
    });
}

void BattleDriver::WaitUntilAtRest(Character& unit) {
    WaitUntil(unit.Owner().Name() + " is at rest", [&unit] {
        // A dead unit need not be idle in its Attacked status, but it must still pass the position
        // test.
        return unit.isInTheOriginalPosAndIdle() && !unit.isWaitingOperate &&
               (unit.IsDead() || unit.Get<Attacked>()->getCurrentCharacterStatus() == Attacked::CUR_STATUS_IDLE);
    });
}

bool BattleDriver::HasEnded() const {
    return battle->isPlayerWin != 0 && BattleGround::startTime() == 0;
}

void BattleDriver::WaitForEnd() {
    WaitUntil(
        "the battle has ended", [this] { return HasEnded(); }, kLongestBattle);
}

void BattleDriver::SetAutoMode(bool on) {
    // The call is a switch, so it is made only when the mode differs; asking twice for the same
    // mode changes nothing.
    if (battle->isAutoAttack != on) battle->switchPlayerAutoAttack(nullptr);
}

void BattleDriver::SetHealth(Character& unit, int hp) {
    unit.data()->BaseHp = hp;
    // Read after BaseHp is set, so the unit is full by its own maximum.
    unit.data()->CurrentHP = unit.data()->MaxHP();
    unit.RefreshHpBar();
}

}  // namespace support
