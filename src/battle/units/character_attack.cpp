// How a fighter takes an order, carries it out, and what it does afterwards.

#include "battle/field/battle_ground.h"
#include "battle/hits/attacked.h"
#include "battle/units/animator_ext.h"
#include "battle/units/character.h"
#include "battle_view/hud/battle_ui.h"
#include "engine/animation/animator.h"
#include "engine/core/text.h"
#include "engine/scene/scene.h"
#include "online/analytics/statistic_tools.h"

namespace torvi {
namespace {

/// Where in its clip a launch is at its height.
constexpr float kApexOfLaunch = 0.9f;

// The first match in list order wins, and null is returned when nothing fits.
template <class Predicate>
std::shared_ptr<BattleCommand> FirstCommand(const BattleCommands& commands, Predicate fitsAnimId) {
    const auto found = std::ranges::find_if(commands, fitsAnimId, &BattleCommand::AnimId);
    return found == commands.end() ? nullptr : *found;
}

}  // namespace

// Orders that the game gives by itself, as in `AutoFight`, pass false, so they are not reported as
// the player's input.
void Character::BeginAttack(bool isInput) {
    const Outcome outcome = OrderAttack();
    if (isInput) ReportOutcome(anim::kAttack, outcome);
}

void Character::BeginSkillCast(bool isInput) {
    const Outcome outcome = OrderSkill();
    if (isInput) ReportOutcome(anim::kSkill, outcome);
}

void Character::ReportOutcome(std::string_view order, Outcome outcome) const {
    if (!bIsControlSide) return;
    StatisticTools::Instance().setMiningInputData(fmt::format("Chara{}{}", Index, order), static_cast<int>(outcome));
}

// `playerCanOperate` holds back only the player's side; an enemy needs just a running battle and a
// target.
bool Character::SideTakesOrders() const {
    if (!battleMainLogic || battleMainLogic->GameFinished || !_currentTarget) return false;
    return !bIsControlSide || battleMainLogic->playerCanOperate;
}

bool Character::TakesOrders() {
    return SideTakesOrders() && ifCanOperate();
}

Character::Outcome Character::OrderAttack() {
    // The wait is entered only with a turn left, so an attack from there asks no more of the unit than to be alive:
    // a member held still by another's skill scene takes it, and carries it out once it moves again.
    if (isWaitingOperate ? !SideTakesOrders() || IsDead() : !TakesOrders()) return Outcome::Rejected;
    // A waiting unit has finished its last move, so a lock still set must not turn this order into
    // a buffered one.
    if (isWaitingOperate) OperateLocked = false;
    if (OperateLocked) {
        // A busy unit keeps one order at most, and only while the window is open. A later order
        // replaces the kept one, and `ActionFinished` carries it out.
        if (!recievePreCommand) return Outcome::Rejected;
        NextAtkStatus = AttackStatus::Attack;
        return Outcome::Buffered;
    }

    // Must come before `ChooseMonsterCommand`, which may change the status set here from an attack
    // to a skill.
    PrepareOperation(AttackStatus::Attack);
    if (bIsControlSide) {
        // `nAttackCnt` counts the attacks already made, so it is also the index of the next
        // command: after two attacks, index 2 is the third.
        currentBattleCommand = commands.at(nAttackCnt);
    } else if (!ChooseMonsterCommand()) {
        usedUpOperate();
        returnToTheOriginalPos();
        return Outcome::Rejected;
    }
    Approach();
    FrameAttack();
    battleMainLogic->currentCameraLayer = Owner().LocalPosition().z;
    exitWaitingOperate();
    return Outcome::Started;
}

// Unlike an attack, a skill ordered from the wait still needs `ifCanOperate`. SP is paid only when
// the skill starts. A buffered skill costs nothing yet: it comes through here again from
// `RunBufferedOrder`, where its SP is checked once more and then taken.
Character::Outcome Character::OrderSkill() {
    if (!TakesOrders() || !CanCastSkill() || data()->CurrentSP < kSkillCost) return Outcome::Rejected;
    if (OperateLocked) {
        if (!recievePreCommand) return Outcome::Rejected;
        NextAtkStatus = AttackStatus::Skill;
        return Outcome::Buffered;
    }

    PrepareOperation(AttackStatus::Skill);
    currentBattleCommand = getSkillBattleCommand();
    Approach();
    exitWaitingOperate();
    data()->CurrentSP -= kSkillCost;
    updateSPLine();
    return Outcome::Started;
}

// Common start of both orders. It ends what is left of a knock-down, makes the unit visible and
// closes the window for buffered orders. The target is copied to `CurrentAtkTarget`, so choosing
// another target later does not redirect the attack under way.
void Character::PrepareOperation(AttackStatus kind) {
    if (!bIsControlSide) battleMainLogic->battleUI->OnReloadEnemyHP(this, false);
    Get<Attacked>()->BreakOffKnockDown();
    homeOnceUp_ = false;
    StepIntoView();
    CurAtkStatus = kind;
    CurrentAtkTarget = _currentTarget;
    recievePreCommand = false;
}

// Id 0 is the skill and ids from 1 are attacks. An attack is accepted only if it has both a
// distance and a command: with five distances and three commands, id 4 is refused. False means
// that the caller must end the turn.
bool Character::ChooseMonsterCommand() {
    const int id = battleMainLogic->getCharacterAttackId(*this);
    const auto known = std::min(
        {std::ssize(fCurAttackDistances), std::ssize(commands), static_cast<std::ptrdiff_t>(AttackType::Attack_5)});
    if (id < 0 || id > known) {
        engine::LogWarning("{} has no attack {}, and loses its turn", Owner().Name(), id);
        return false;
    }
    // `Attack` raises the count before it plays, so id 3 is stored as 2 and comes out as attack 3
    // again.
    nAttackCnt = id - 1;
    if (id == 0) CurAtkStatus = AttackStatus::Skill;
    if (IsMonsterUseSpecialAttack && currentBattleCommand) {
        battleMainLogic->showSkillInfoBar(currentBattleCommand->CommandName);
    }
    return true;
}

// A dead unit still reports its round as over, so the round does not wait for it. One that is busy
// or cannot attack now keeps the order, whether or not the window is open, and `ActionFinished`
// takes it up.
void Character::AutoFight() {
    if (IsDead()) {
        battleMainLogic->OnCharacterRoundOver(this);
    } else if (CanAttack() && !OperateLocked) {
        BeginAttack(false);
    } else {
        NextAtkStatus = AttackStatus::Attack;
    }
}

// With auto attack on, opening the window gives the next order at once. It is buffered if the unit
// is still locked in its move.
void Character::SetRecievePreCommand(bool open) {
    recievePreCommand = open;
    if (open && bIsControlSide && battleMainLogic && battleMainLogic->isAutoAttack) BeginAttack(false);
}

// The count goes up first, so the first attack of a round plays number 1 when the count starts at
// 0.
void Character::Attack() {
    Attack(++nAttackCnt);
    ++nOperateCnt;
    ShowOperationsLeft();
}

void Character::Attack(int attackType) {
    PlayAnim(fmt::format("{}_{}", anim::kAttack, attackType));
    if (CurrentAtkTarget && battleMainLogic) {
        // The target has to stay in view before the others are updated around it.
        CurrentAtkTarget->shouldBeTransparent = false;
        battleMainLogic->updateOtherCharactersTransparent(*CurrentAtkTarget);
    }
    FrameAttack();
    figureEffectActive(FigureEffect::TimePoint::ATTACK_BEGIN);
}

void Character::SkillCast() {
    ++nSkillCnt;
    ++nOperateCnt;
    PlayAnim(Command::Skill);
    ShowOperationsLeft();
    battleMainLogic->showSkillInfoBar(engine::Require(getSkillBattleCommand(), "the skill").CommandName);
    battleMainLogic->enterFeatureScene(this, {this, &Character::FrameAttack});
}

void Character::FrameAttack() {
    if (battleMainLogic) battleMainLogic->cameraToTheAttackPoint(this, CurrentAtkTarget, false);
}

// `CountEffectFinished` calls this if the attack's last effect outlives its animation state.
// Otherwise the attack is ended directly and the callback is dropped.
void Character::setAttackFinishedFunc(Command command) {
    onAllEffectFinished = {this, [this, command] { OperateFinished(command); }};
}

// With no order kept, the unit first waits or goes home. A kept order skips that and is started by
// `ActionFinished`, so the unit goes from one move straight into the next.
void Character::OperateFinished(Command command) {
    // An attack that no order stands behind, as after a recall or in a test rig, has nothing to follow it.
    if (CurAtkStatus == AttackStatus::None) return;
    if (NextAtkStatus == AttackStatus::None) WaitOrReturn();
    recievePreCommand = false;
    ActionFinished(command);
}

void Character::WaitOrReturn() {
    if (bIsControlSide && HasTurnLeft()) {
        enterWaitingOperate();
    } else {
        returnToTheOriginalPos();
    }
}

void Character::enterWaitingOperate() {
    isWaitingOperate = true;
    fWaitTime = engine::Time().Fixed();
    pauseTime = {};
    recievePreCommand = false;
}

void Character::ActionFinished(Command command) {
    if (!animPlayer) return;
    // Clearing the status makes a second `OperateFinished` for the same attack return at its first
    // check.
    CurAtkStatus = AttackStatus::None;
    // Must be released before the kept order runs: with the lock on and the window already closed,
    // the order would be rejected.
    OperateLocked = false;
    OnActionFinished(command);
    if (data()->CurrentHP <= 0) {
        Die();
        // The dead carry out nothing, but their turn must still end, as it would have with no order kept.
        if (NextAtkStatus != AttackStatus::None) EndTurnWithoutOrder();
        return;
    }
    if (NextAtkStatus != AttackStatus::None) RunBufferedOrder();
}

// The order goes through all the checks again, as the target, the SP or the battle may have
// changed since it was kept. Any result but a start ends the turn as if no order had been given.
void Character::RunBufferedOrder() {
    // It stays in `NextAtkStatus` meanwhile, which tells `calculateMoveDistance` that it was buffered.
    const Outcome outcome = NextAtkStatus == AttackStatus::Skill ? OrderSkill() : OrderAttack();
    if (outcome == Outcome::Started) {
        NextAtkStatus = AttackStatus::None;
    } else {
        EndTurnWithoutOrder();
    }
}

/// Drops the kept order and does what the unit would have done at the end of its attack had there been none.
void Character::EndTurnWithoutOrder() {
    NextAtkStatus = AttackStatus::None;
    if (!bIsControlSide) usedUpOperate();
    WaitOrReturn();
    OperateLocked = false;
}

std::shared_ptr<BattleCommand> Character::getAttackBattleCommand(int attackId) const {
    const std::string name = fmt::format("{}{}", anim::kAttack, attackId);
    return FirstCommand(commands, [&name](const std::string& animId) { return engine::Contains(animId, name); });
}

// The skill is by convention the last command of the list. An empty list gives null.
std::shared_ptr<BattleCommand> Character::getSkillBattleCommand() const {
    return commands.empty() ? nullptr : commands.back();
}

// The search runs the other way round from `getAttackBattleCommand`: here the effect's id has to
// contain the command's `AnimId`.
std::shared_ptr<BattleCommand> Character::getDamageParamByBattleCommand(std::string_view effectId) const {
    return FirstCommand(commands, [effectId](const std::string& animId) { return engine::Contains(effectId, animId); });
}

// `HitToSky` jumps straight to the height of its clip and sets no lock. `Attack` goes through the
// method that counts attacks and operations. The others become plain triggers.
void Character::PlayAnim(Command command) {
    switch (command) {
        case Command::None: return;
        case Command::HitToSky: return animPlayer->Play(NameOf(command), kApexOfLaunch);
        case Command::Attack: return Attack();
        default: return PlayAnim(NameOf(command));
    }
}

// Locks the unit until something like `ActionFinished` releases it. Triggers still pending are
// cleared first, so an older one cannot fire after the new one.
void Character::PlayAnim(std::string_view trigger) {
    OperateLocked = true;
    dashing_ = trigger == NameOf(Command::GoAhead) || trigger == NameOf(Command::BackAway);
    animPlayer->ResetTriggers();
    animPlayer->SetTrigger(trigger);
}

void Character::testAnim(std::string_view trigger) const {
    GetInChildren<engine::Animator>()->SetTrigger(trigger);
}

float Character::GetAnimSpeed() const {
    return animPlayer ? animPlayer->GetFloat(anim::kSpeed) : 1;
}

// While the unit is paused the speed is only stored in `tempSpeed`, so setting it does not make
// the unit move again.
void Character::SetAnimSpeed(float speed) {
    if (isPause) {
        tempSpeed = speed;
    } else if (animPlayer) {
        animPlayer->SetFloat(anim::kSpeed, speed);
    }
}

}  // namespace torvi
