// The rounds of a battle: the two phases, the hand-overs between fighters, the turn timer and the player's input.

#include "battle/field/battle_ground.h"
#include "battle/field/battle_source.h"
#include "battle/hits/attacked.h"
#include "battle/rules/battle_calculator.h"
#include "battle/units/animator_ext.h"
#include "battle/units/character.h"
#include "battle_view/hud/battle_ui.h"
#include "battle_view/hud/count_down_progress_bar.h"
#include "battle_view/hud/middle_info_effect.h"
#include "engine/core/text.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "online/analytics/statistic_tools.h"

namespace torvi {
namespace {

using engine::Ref;

constexpr float kTutorialDelay = 1;
constexpr float kSkillHintDelay = 0.4f;

/// Flips a toggle, and shows that on its button.
bool Flip(bool& state, const Ref<engine::Object>& button) {
    // Flipped before the faces are set, so \"selected\" shows for a toggle that is now on. The new
    // state is returned for callers that branch on it; a null button changes the state alone.
    state = !state;
    for (const auto& [name, shown] : {std::pair("normal", !state), std::pair("selected", state)}) {
        if (const Ref<engine::Object> face = button ? button->Find(name) : nullptr) face->SetActive(shown);
    }
    return state;
}

// Effects do not lose duration in round 1. PlayerAttack raises NRound before calling this, so the
// first countdown for either side comes in round 2.
void CountDownEffects(const BattleGround::Team& team) {
    if (BattleGround::NRound() < 2) return;
    for (const Ref<Character>& unit : BattleGround::Present(team)) unit->updateDurationOfFigureEffects();
}

}  // namespace

void BattleGround::PassTimePoint(const Team& team, TimePoint timePoint) {
    for (const Ref<Character>& unit : Present(team)) unit->PassRoundTimePoint(timePoint);
}

void BattleGround::updateAllCharacterFigureEffects(TimePoint timePoint) {
    updatePlayerFigureEffects(timePoint);
    updateEnemyFigureEffects(timePoint);
}

// If no party member stands, EndIfPartyIsDown has already ended the battle as lost and no round
// begins.
void BattleGround::startFight() {
    startTime() = engine::Time().Game();
    if (decided_ || EndIfPartyIsDown()) return;
    GameFinished = false;
    NewLoop();
}

// One loop is a full round: the banner leads to BeginPartyPhase and PlayerAttack, the hand-overs
// to EndPartyPhase and EnemyAttack, and PassEnemyTurn returns here. The phase stays None while the
// banner shows, so reports in that time are ignored.
void BattleGround::NewLoop() {
    if (GameFinished) return;
    phase_ = Phase::None;
    playerCanOperate = false;
    for (const Team* team : {&playerTeam, &enemyTeam}) {
        for (const Ref<Character>& unit : Present(*team)) {
            if (unit->IsDead()) continue;
            // Enemies choose anew at the start of a round; the party keeps the target it shares.
            if (!unit->bIsControlSide) unit->SetCurrentTarget(ai.calculateAttackTarget(playerTeam));
            unit->StepIntoView();
        }
    }
    middleInfoEffect->show(MiddleInfoEffect::MIDDEL_INFO_PLAYERROUND, {this, &BattleGround::BeginPartyPhase});
}

void BattleGround::BeginPartyPhase() {
    // Asked again because the battle may have been decided while the banner was showing.
    if (GameFinished) return;
    // NRound is raised only in PlayerAttack below, so zero here means that the first round is
    // about to start.
    if (NRound() == 0) RestartHudIntro();
    ShowTutorial();
    if (battleUI->currentTarget) battleUI->OnReloadEnemyHP(battleUI->currentTarget, false);
    BattleCalculator::Instance()->isFirstHitInCurrentRound = true;
    battleUI->setAttackSelectAnimVisible(!isAutoAttack);
    battleUI->setAutoModeBtnEnabled(true);
    // Must come before PlayerAttack, whose AutoFightNext does nothing while the player cannot
    // operate.
    playerCanOperate = true;
    PlayerAttack();
}

void BattleGround::RestartHudIntro() {
    battleUI->initDynamicEffect();
    battleUI->isPlayingDynamicEffect = true;
    battleUI->dynamitEffectTime = {};
}

// In the first round the guides are chained: the delay opens guide 1, whose callback opens 2,
// whose callback opens 3. The skill hint is checked in later rounds too, and goes to the first
// member with full SP only.
void BattleGround::ShowTutorial() {
    if (!source_->HasTutorial()) return;
    if (NRound() == 0) {
        battleUI->setGuideCallBack(1, {this, &BattleGround::openGuide2});
        battleUI->setGuideCallBack(2, {this, &BattleGround::openGuide3});
        After(kTutorialDelay, {this, &BattleGround::openGuide1});
    }
    for (const Ref<Character>& member : Present(playerTeam)) {
        if (member->data()->CurrentSP != member->data()->MAXSP()) continue;
        After(kSkillHintDelay, {member, &Character::openGuide4});
        break;
    }
}

void BattleGround::OpenGuide(int guide) {
    battleUI->showGuideUI(guide);
}

void BattleGround::PlayerAttack() {
    if (GameFinished) return;
    phase_ = Phase::Party;
    // A round covers both phases, so the number rises here and not in EnemyAttack.
    ++NRound();
    isFirstPlayerCommandExcute = false;
    StopCountDown();
    CountDownEffects(playerTeam);
    round->SetText(std::to_string(NRound()));
    // Comes before the members' new round, so that a report made during NewRound is added to a
    // fresh count.
    ResetFinishedCount();
    for (const Ref<Character>& member : Present(playerTeam)) {
        if (!member->IsDead()) member->NewRound();
    }
    AutoFightNext();
}

// Empty slots and the dead count as finished from the start, since no report will come from them.
// With one of three members dead the count begins at 1, and two reports complete it.
void BattleGround::ResetFinishedCount() {
    finished_ = {};
    for (std::size_t slot = 0; slot < playerTeam.size(); ++slot) {
        finished_[slot] = !playerTeam[slot] || playerTeam[slot]->IsDead();
    }
    nPlayerAttackFinished = static_cast<int>(std::ranges::count(finished_, true));
}

void BattleGround::EnemyAttack() {
    if (GameFinished) return;
    phase_ = Phase::Enemies;
    CountDownEffects(enemyTeam);
    round->SetText(std::to_string(NRound()));
    playerCanOperate = false;
    battleUI->setAttackSelectAnimVisible(false);
    const auto begin = [this] {
        for (const Ref<Character>& enemy : Present(enemyTeam)) enemy->NewRound();
        // The first enemy present opens the phase; the others follow one by one through HandOver
        // and PassEnemyTurn.
        if (!GameFinished) Present(enemyTeam).front()->AutoFight();
    };
    middleInfoEffect->show(MiddleInfoEffect::MIDDEL_INFO_ENEMYROUND, {this, begin});
}

// Only notes that a turn is over. HandOver acts on it later, once nobody is still reeling from a
// blow.
void BattleGround::OnCharacterRoundOver(const Ref<Character>& unit) {
    // A report out of its side's phase, or a member's second, would take the turn from whoever has it.
    if (phase_ != (unit->bIsControlSide ? Phase::Party : Phase::Enemies)) return;
    // Marks the slot and tests it in one step: the first report finds false and goes on, a second
    // finds true and is dropped.
    if (unit->bIsControlSide && std::exchange(finished_.at(unit->Index), true)) return;
    isChangeSide = true;
    lastCharacterInRound = unit;
    ++nPlayerAttackFinished;
}

// Needs lastCharacterInRound, which is set together with isChangeSide. Input closes as soon as the
// last member has reported, even if the hand-over itself must still wait.
void BattleGround::HandOver() {
    const bool fromParty = lastCharacterInRound->bIsControlSide;
    if (fromParty && PartyHasFinished()) isFirstPlayerCommandExcute = playerCanOperate = false;
    // isChangeSide stays set on this return, so the hand-over remains pending and can be tried
    // again.
    if (hasCharacterNotInIdle()) return;

    // Both are cleared before the next fighter is started, because that fighter's own report sets
    // them again.
    isChangeSide = false;
    lastCharacterInRound = nullptr;
    // First, so that it does not undo the framing of the attack that comes next.
    cameraBackToOriginalPos();
    if (!fromParty) {
        PassEnemyTurn();
    } else if (PartyHasFinished()) {
        EndPartyPhase();
    } else {
        // In manual mode this does nothing, and the turn stays with the player.
        AutoFightNext();
    }
}

// Searches from the front at each hand-over, so an enemy with operations left goes on before the
// one behind it. When none can operate, the round closes and the next loop begins.
void BattleGround::PassEnemyTurn() {
    if (GameFinished) return;
    for (const Ref<Character>& enemy : Present(enemyTeam)) {
        if (!enemy->IsDead() && enemy->CanOperate()) return enemy->AutoFight();
    }
    updateEnemyFigureEffects(TimePoint::ROUND_OVER);
    NewLoop();
}

void BattleGround::EndPartyPhase() {
    isFirstPlayerCommandExcute = false;
    StopCountDown();
    updatePlayerFigureEffects(TimePoint::ROUND_OVER);
    // EnemyAttack checks GameFinished itself, so if the effects above decide the battle, the
    // enemies do not start.
    EnemyAttack();
}

// Catches what no report brings: a member that has died or lost its turn while standing at home, and, in auto mode,
// one that is home with operations to spare.
void BattleGround::MindParty() {
    if (phase_ != Phase::Party || !playerCanOperate) return;
    for (const Ref<Character>& member : Present(playerTeam)) {
        // A member in this state matches again on the next call; finished_ lets only its first
        // report through.
        if (!member->HasTurnLeft() && !member->IsActing() && member->isInTheOriginalPosAndIdle()) {
            OnCharacterRoundOver(member);
        }
    }
    // While a hand-over is pending it will choose the next fighter itself, so nobody is started
    // here.
    if (isAutoAttack && !isChangeSide && PartyIsIdle()) AutoFightNext();
}

// Starts one member at a time. The next is started by the hand-over that follows its report, or by
// MindParty.
void BattleGround::AutoFightNext() {
    if (!isAutoAttack || !playerCanOperate || GameFinished) return;
    for (const Ref<Character>& member : Present(playerTeam)) {
        if (member->ifCanOperate()) return member->AutoFight();
    }
}

bool BattleGround::PartyIsIdle() const {
    return std::ranges::all_of(Present(playerTeam), &Character::isInTheOriginalPosAndIdle);
}

// Judges by the Attacked status alone. The dead are left out, or a unit that fell while reeling
// would block the hand-over for good.
bool BattleGround::hasCharacterNotInIdle() const {
    const auto isReeling = [](const Ref<Character>& unit) {
        const Attacked::Status status = unit->Get<Attacked>()->getCurrentCharacterStatus();
        return !unit->IsDead() && status != Attacked::CUR_STATUS_NONE && status != Attacked::CUR_STATUS_IDLE;
    };
    return std::ranges::any_of(Present(playerTeam), isReeling) || std::ranges::any_of(Present(enemyTeam), isReeling);
}

// Meant to be called repeatedly: the timer starts once the whole party is idle, isCountDownStatus
// keeps later calls from restarting it, and any movement stops it.
void BattleGround::updateCountDownStatus() {
    if (phase_ != Phase::Party || !PartyIsIdle()) return StopCountDown();
    if (isCountDownStatus || battleUI->countDownProgressBar->isPause) return;
    isCountDownStatus = true;
    countDownDelay_ = After(waitForCountDownDuration, {battleUI->countDownProgressBar, &CountDownProgressBar::show});
}

// The delay is stopped in any case, as the bar may not have appeared yet. The bar is told to hide
// only if a countdown was under way.
void BattleGround::StopCountDown() {
    countDownDelay_.Stop();
    if (std::exchange(isCountDownStatus, false)) battleUI->countDownProgressBar->hide();
}

void BattleGround::resetCountDownStatus() {
    // An order in the bar's very last frame still counts.
    if (phase_ != Phase::Party || GameFinished || !PartyIsIdle()) return StopCountDown();
    // A report still waiting is dropped, or HandOver would act on a party turn after the phase has
    // passed to the enemies.
    isChangeSide = false;
    lastCharacterInRound = nullptr;
    EndPartyPhase();
}

// Chooses the unit's command and stores it in currentBattleCommand, then returns a number for it:
// 1 without a command, 0 for a skill, -1 if no number can be read. Otherwise it is the number
// behind the kAttack prefix in the second part of AnimId: a part made of kAttack and 2 gives 2.
int BattleGround::getCharacterAttackId(Character& unit) {
    unit.currentBattleCommand = ai.calculateAttackTypeByTarget(unit);
    if (!unit.currentBattleCommand) return 1;
    const std::string& animId = unit.currentBattleCommand->AnimId;
    if (engine::Contains(animId, anim::kSkill)) return 0;

    const std::vector<std::string> parts = engine::Split(animId, '_');
    // Guards the substr below, which throws when its start lies beyond the end of the text.
    if (parts.size() < 2 || parts[1].size() < anim::kAttack.size()) return -1;
    return engine::TryParseInt(parts[1].substr(anim::kAttack.size())).value_or(-1);
}

void BattleGround::switchPlayerAutoAttack(const Ref<engine::Object>& button) {
    Flip(isAutoAttack, button);
    // The target marker belongs to manual orders, so it also stays hidden when auto mode is
    // switched off outside the player's turn.
    battleUI->setAttackSelectAnimVisible(!isAutoAttack && playerCanOperate && !GameFinished);
    if (!isAutoAttack) return battleUI->closeAutoMode();
    battleUI->openAutoMode();
    StopCountDown();
    AutoFightNext();
}

void BattleGround::openSettings(const Ref<engine::Object>& button) {
    Flip(isSettingsOn, button) ? battleUI->openSettingsUI() : battleUI->closeSettingsUI();
}

void BattleGround::openAcceleration(const Ref<engine::Object>& button) {
    Flip(isAcceleration, button);
}

void BattleGround::OnClickCharacter(std::size_t slot) {
    if (TakesManualOrders() && slot < playerTeam.size() && playerTeam[slot]) return playerTeam[slot]->BeginAttack(true);
    // Reached only by a click that gave no order. The name counts from one, so slot 0 is logged as
    // Chara1Attack.
    StatisticTools::Instance().setMiningInputData(fmt::format("Chara{}Attack", slot + 1), 0);
}

// Moves to the next living enemy in the ring. When orders are not taken or no other enemy lives,
// the click is logged with 0 and the target stays.
void BattleGround::OnClickChangeTarget() {
    const Ref<Character> next = TakesManualOrders() ? GetNextTarget(false) : nullptr;
    StatisticTools::Instance().setMiningInputData("TargetChange", next ? 1 : 0);
    if (!next) return;
    SetPartyTarget(next);
    for (const Ref<Character>& enemy : Present(enemyTeam)) enemy->checkTransparentStatus();
}

// The party shares one target, so the members, the HP display and the marker are moved together
// here. The enemy must not be null.
void BattleGround::SetPartyTarget(const Ref<Character>& enemy) {
    curEnemyTank = enemy;
    enemy->StepIntoView();
    for (const Ref<Character>& member : Present(playerTeam)) member->SetCurrentTarget(enemy);
    battleUI->OnReloadEnemyHP(enemy, false);
    battleUI->updateAttackSelectAnimPos(enemy);
}

// Needs an enemy present, though not a living one: revivePlayerTeam reads a dead target as a
// beaten wave.
void BattleGround::AimAtFirstEnemy() {
    SetPartyTarget(getAliveTarget(enemyTeam));
}

}  // namespace torvi
