// What follows from a death: a new target, a new wave or the end; and the ways back into a battle that has ended.

#include "battle/field/battle_ground.h"
#include "battle/field/battle_source.h"
#include "battle/units/character.h"
#include "battle_view/hud/battle_ui.h"
#include "battle_view/hud/character_button.h"
#include "battle_view/hud/middle_info_effect.h"
#include "battle_view/panels/battle_result.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"

namespace torvi {
namespace {

using engine::Ref;

/// These two leave time for the last blow to land and the fallen to fade.
constexpr float kEndDelay = 5.5f;
constexpr float kWaveDelay = 6;
// Runs from the placing of the new wave to the moment the flags are lifted and the rounds go on.
constexpr float kWalkInTime = 2;
constexpr float kContinueDelay = 2;

}  // namespace

// Walks the team as a ring, starting behind currentIndex. With three slots and currentIndex 1 it
// tries 2, then 0, and skips 1 itself, so a sole survivor yields null. An index of -1 excludes
// nobody and tries 0, 1, 2. An empty team never enters the loop, which also keeps the modulo away
// from zero.
Ref<Character> BattleGround::GetNextTarget(bool playerSide, int currentIndex) const {
    const Team& team = TeamOf(playerSide);
    const int size = static_cast<int>(team.size());
    for (int step = 1; step <= size; ++step) {
        const int index = (currentIndex + step) % size;
        if (index != currentIndex && team.at(index) && !team[index]->IsDead()) return team[index];
    }
    return nullptr;
}

Ref<Character> BattleGround::GetNextTarget(bool playerSide) const {
    const Ref<Character>& front = playerSide ? curPlayerTank : curEnemyTank;
    return GetNextTarget(playerSide, front ? front->Index : -1);
}

// Falls back to the first unit present when nobody lives, so a result may be dead and callers have
// to ask IsDead. Null comes back only for a team with no units.
Ref<Character> BattleGround::getAliveTarget(const Team& team) {
    auto units = Present(team);
    const auto living = std::ranges::find(units, false, &Character::IsDead);
    if (living != units.end()) return *living;
    return units.empty() ? nullptr : units.front();
}

void BattleGround::addDieEnemyToList(const std::string& uid) {
    // The story's enemies have no uid.
    if (uid.empty()) return;
    // The search does not stop at the first match: a uid found in two groups is added twice.
    for (const auto& [number, group] : BattleRoster::Instance().enemyGroupInfoDic) {
        std::ranges::copy_if(group->ememyList, std::back_inserter(enemiesDown),
                             [&uid](const std::shared_ptr<BattleEnemy>& enemy) { return enemy->uid == uid; });
    }
}

// Passes the fallen unit's role as a target to the next living one on its side. If there is none,
// that side is beaten, and decided_ keeps a further death from settling the battle a second time.
void BattleGround::OnCharacterDie(const Ref<Character>& unit) {
    unit->figureEffectActive(TimePoint::DIED);
    const bool ofParty = unit->bIsControlSide;
    if (!ofParty) addDieEnemyToList(unit->UID);

    if (const Ref<Character> next = GetNextTarget(ofParty, unit->Index)) {
        if (!ofParty) return SetPartyTarget(next);
        curPlayerTank = next;
        for (const Ref<Character>& enemy : Present(enemyTeam)) enemy->SetCurrentTarget(next);
    } else if (!decided_) {
        // The last enemy of a wave ends the battle only if no batch follows. Otherwise ofParty
        // becomes the loser: a party death gives EndBattle(false), an enemy death EndBattle(true).
        if (!ofParty && !characterBatchManager.ifTheLastEnemyBatch()) return ChangeWave();
        EndBattle(!ofParty);
    }
}

// Relies on getAliveTarget returning a dead member only when no living one is left. The party must
// have at least one unit.
bool BattleGround::EndIfPartyIsDown() {
    const bool down = getAliveTarget(playerTeam)->IsDead();
    if (down) EndBattle(false);
    return down;
}

// Sets the flags at once, so that no further turn starts, but leaves the announcement to
// outcomeDelay_, which ReopenFight can still stop. isPlayerWin is 1 for a victory, -1 for a defeat
// and 0 while the fight is open.
void BattleGround::EndBattle(bool won) {
    GameFinished = decided_ = true;
    StopCountDown();
    source_->OnDecided();
    engine::LogWarning("YOU {}", won ? "WIN" : "LOSE");
    isPlayerWin = won ? 1 : -1;
    for (const Ref<Character>& winner : Present(TeamOf(won))) winner->returnToTheOriginalPos();
    battleUI->setAttackSelectAnimVisible(false);
    cameraBackToOriginalPos();

    const auto announce = [this, won] {
        battleUI->setAttackSelectAnimVisible(false);
        middleInfoEffect->show(MiddleInfoEffect::MIDDEL_INFO_FIGHTOVER, {this, [this, won] { Celebrate(won); }});
    };
    outcomeDelay_ = After(kEndDelay, {this, announce});
}

void BattleGround::Celebrate(bool won) {
    // Stopping outcomeDelay_ does not call back an announcement that is already showing. If the
    // fight was reopened meanwhile, its callback ends here.
    if (!decided_) return;
    for (const Ref<Character>& winner : Present(TeamOf(won))) winner->Victory();
    EnableButtons(false);
    source_->OnEnd(*this, won);
    // Cleared after OnEnd, so that the source can still read when the fight began.
    startTime() = 0;
}

void BattleGround::EnableButtons(bool enabled) {
    for (const Ref<CharacterButton>& button : battleUI->charaButtons) {
        if (button) button->EnableButtonClick(enabled);
    }
}

// Borrows the flags of an ended battle to hold the rounds still between waves. isPlayerWin is left
// alone, since nobody has won yet. BringNextWave lifts the flags again.
void BattleGround::ChangeWave() {
    GameFinished = decided_ = true;
    StopCountDown();
    battleUI->setAttackSelectAnimVisible(false);
    for (const Ref<Character>& member : Present(playerTeam)) {
        member->usedUpOperate();
        member->fWaitTime = Character::kLongAgo;
    }
    const auto announce = [this] {
        middleInfoEffect->showEnemyNumInfo(characterBatchManager.getBatchId(), characterBatchManager.getBatchLength(),
                                           {this, &BattleGround::BringNextWave});
    };
    outcomeDelay_ = After(kWaveDelay, {this, announce});
}

void BattleGround::BringNextWave() {
    if (!decided_) return;
    // With no phase set, OnCharacterRoundOver drops late reports from the old wave.
    phase_ = Phase::None;
    ShowWaveNumber();
    // The new enemies have to stand in enemyTeam before one is aimed at, and before the camera
    // points take their places and names.
    initEnemyData(0, characterBatchManager.getNextCharacterBatch(), false);
    AimAtFirstEnemy();
    updateRolePoints();

    // Taken as the end of an enemy's turn. None of the new ones has an operation, so the next round follows.
    const auto handOver = [this] {
        if (EndIfPartyIsDown()) return;
        isChangeSide = true;
        lastCharacterInRound = curEnemyTank;
        // Lifted last. HandOver then finds an enemy as the last to act and goes through
        // PassEnemyTurn to NewLoop, and both of those return early while GameFinished is set.
        GameFinished = decided_ = false;
    };
    outcomeDelay_ = After(kWalkInTime, {this, handOver});
}

void BattleGround::revivePlayerTeamAndContinueFight() {
    if (!battleUI->battleResult->canContinue()) return;
    revivePlayerTeam();
    battleUI->exitBattleFailUI(true);
    const auto resume = [this] {
        battleUI->hideBattleResultUI();
        // Reviving may have led straight to a victory or a new wave. Input opens only if the
        // party's phase is still running.
        if (phase_ == Phase::Party && !GameFinished) playerCanOperate = true;
    };
    After(kContinueDelay, {this, resume});
}

// Brings the party back into the same round: NRound is kept and the enemies are not reset. The
// members must be reset before ReopenFight, which picks targets and counts finished slots by who
// is dead.
void BattleGround::revivePlayerTeam() {
    phase_ = Phase::Party;
    playerCanOperate = isChangeSide = isFirstPlayerCommandExcute = false;
    for (const Ref<Character>& member : Present(playerTeam)) member->ResetCharacter();
    for (const Ref<Character>& enemy : Present(enemyTeam)) enemy->LeaveVictoryPose();
    ReopenFight();
    battleUI->setAttackSelectAnimVisible(!isAutoAttack);

    // The blow that felled the party may have taken the last enemy with it.
    if (curEnemyTank->IsDead()) characterBatchManager.ifTheLastEnemyBatch() ? EndBattle(true) : ChangeWave();
}

// Starts over with the fighters already on the field: both teams are reset, the round number
// returns to zero and the option to continue is restored.
void BattleGround::resetBattle() {
    if (!isSetUp_) return;
    ResetBars();
    for (const Team* team : {&playerTeam, &enemyTeam}) {
        for (const Ref<Character>& unit : Present(*team)) unit->ResetCharacter();
    }
    NRound() = 0;
    round->SetText("--");
    battleUI->battleResult->restoreContinue();
    ReopenFight();
}

void BattleGround::ReopenFight() {
    // An announcement still waiting for its delay would otherwise declare a result in the reopened
    // fight.
    outcomeDelay_.Stop();
    GameFinished = decided_ = false;
    isPlayerWin = 0;
    AimAtFirstEnemy();
    for (const Ref<Character>& enemy : Present(enemyTeam))
        enemy->SetCurrentTarget(ai.calculateAttackTarget(playerTeam));
    curPlayerTank = getAliveTarget(playerTeam);
    // Has to follow the reset or revival of the members, because the dead are counted as finished.
    ResetFinishedCount();
    EnableButtons(!isAutoAttack);
}

}  // namespace torvi
