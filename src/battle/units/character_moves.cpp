// How a fighter turns, dashes to its target and comes home.

#include "battle/field/battle_ground.h"
#include "battle/hits/attacked.h"
#include "battle/units/animator_ext.h"
#include "battle/units/character.h"
#include "engine/animation/animator.h"
#include "engine/animation/pose_tweens.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"

namespace torvi {
namespace {

using engine::Vec3;

/// Of a movement that is neither of the two dashes.
constexpr float kOtherMoveDuration = 0.2f;

Vec3 OnGround(Vec3 point) {
    return {point.x, 0, point.z};
}

Character::Command CommandNamed(std::string_view name) {
    return engine::fields::ReadEnum<Character::Command>(name);
}

}  // namespace

Vec3 Character::GetLookAtEuler(Vec3 from, Vec3 to) {
    return engine::ToEuler(engine::LookRotation(to - from));
}

Vec3 Character::GetLookAtEuler(const engine::Object& from, Vec3 to) {
    return GetLookAtEuler(from.Position(), to);
}

Vec3 Character::GetBetweenPoint(Vec3 start, Vec3 end, float distance) {
    return start + engine::Normalized(end - start) * distance;
}

float Character::StandOffDistance() const {
    if (CurAtkStatus == AttackStatus::Skill) return fCurSkillDistance;
    return CurAtkStatus == AttackStatus::Attack ? fCurAttackDistances.at(nAttackCnt) : 0;
}

void Character::Approach() {
    if (StandOffDistance() == 0 && isInDeviationOfOriginalPos()) {
        LookAtTarget(CurAtkStatus == AttackStatus::Skill ? Command::Skill : Command::Attack);
    } else {
        calculateMoveDistance();
    }
}

void Character::LookAtTarget(Command command) {
    quaTargetRotation = engine::LookRotation(CurrentAtkTarget->WorldHome() - Owner().Position());
    CharacterRotate(quaTargetRotation);
    startAction(command);
}

void Character::calculateMoveDistance() {
    const engine::Object& target = CurrentAtkTarget->Owner();
    if (attackRadius < 0) {
        const Vec3 skin = CurrentAtkTarget->getDamageCollider()->ClosestPoint(Owner().Position());
        attackRadius = glm::distance(OnGround(skin), OnGround(target.Position()));
    }
    const float distance = StandOffDistance();
    const Vec3 foot = OnGround(target.LocalPosition());
    vecTargetPos = distance == 0 ? vecOriginalPos : GetBetweenPoint(foot, vecOriginalPos, distance + attackRadius);
    quaTargetRotation = engine::LookRotation(foot - vecTargetPos);
    CharacterRotate(quaTargetRotation);

    if (isInDeviation(Owner().LocalPosition(), vecTargetPos)) return startAction(Command::None);
    const Command direction = DirectionTo(vecTargetPos);
    PlayAnim(direction);
    if (isWaitingOperate && NextAtkStatus == AttackStatus::None) {
        // A tap in the wait is answered in this very frame, without a cross-fade.
        animPlayer->ResetTriggers();
        animPlayer->Play(NameOf(direction));
        animPlayer->Advance(0);
    }
}

// The party advances towards smaller x, and the enemies towards larger.
Character::Command Character::DirectionTo(Vec3 point) const {
    return (point.x < Owner().LocalPosition().x) == bIsControlSide ? Command::GoAhead : Command::BackAway;
}

void Character::startMoveEvt(const engine::AnimationEvent& event) {
    const std::vector<engine::AnimationEvent>& others = event.clip->Events();
    const auto end = std::ranges::find(others, "endMoveEvt", &engine::AnimationEvent::functionName);
    BeginMove(CommandNamed(event.clip->Name()), (end == others.end() ? event.clip->Length() : end->time) - event.time);
}

void Character::endMoveEvt(const engine::AnimationEvent& event) {
    EndMove(CommandNamed(event.stringParameter.empty() ? event.clip->Name() : event.stringParameter));
}

void Character::BeginMove(Command command, float clipSeconds) {
    const bool ahead = command == Command::GoAhead;
    if (!ahead && command != Command::BackAway) return MoveStart(command, kOtherMoveDuration, BackAwaySpeedCurve);

    // The moving part of the clip is made to last exactly as long as the dash.
    const float duration = ahead ? goAheadDuration : backAwayDuration;
    SetAnimSpeed(duration > 0 && clipSeconds > 0 ? clipSeconds * animPlayer->speed / duration : 1);
    MoveStart(command, duration, ahead ? GoAheadSpeedCurve : BackAwaySpeedCurve);
}

void Character::MoveStart(Command, float duration, const engine::Curve& moveCurve) {
    const auto tween = engine::TweenPosition::BeginInWorld(&Owner(), duration, InWorld(vecTargetPos));
    tween->realTime = false;
    tween->curve = moveCurve;
    CharacterRotate(quaTargetRotation);
    if (CurAtkStatus != AttackStatus::None) FrameAttack();
}

void Character::EndMove(Command command) {
    // When a newer order is about to replace this dash, its end is not the arrival that the order waits for.
    if (animPlayer->GetBool(NameOf(Command::GoAhead)) || animPlayer->GetBool(NameOf(Command::BackAway))) return;
    SetAnimSpeed(1);
    if (std::exchange(dashing_, false)) startAction(command);
}

void Character::startAction(Command command) {
    switch (CurAtkStatus) {
        case AttackStatus::Skill: return SkillCast();
        case AttackStatus::Attack: return Attack();
        case AttackStatus::ExSkill: return;
        case AttackStatus::None: break;
    }
    const bool hadOrder = NextAtkStatus != AttackStatus::None;
    ActionFinished(command);
    if (!battleMainLogic || hadOrder) return;
    battleMainLogic->cameraBackToOriginalPos();
    if (!bIsControlSide || !HasTurnLeft()) battleMainLogic->OnCharacterRoundOver(this);
}

void Character::AimForHome() {
    vecTargetPos = vecOriginalPos;
    quaTargetRotation = quaOriginalRotation;
    CurAtkStatus = AttackStatus::None;
}

void Character::returnToTheOriginalPos() {
    if (bIsControlSide && battleMainLogic) battleMainLogic->isFirstPlayerCommandExcute = true;
    AimForHome();
    CharacterRotate(quaTargetRotation);
    NextAtkStatus = AttackStatus::None;
    OperateLocked = false;
    exitWaitingOperate();

    // Thrown or lying away from home, it cannot dash: the knock-down would take the dash over before its first step and
    // leave it waiting for an arrival for good. The landing puts it home anyway; what follows is done once it stands.
    homeOnceUp_ = !dashing_ && !IsDead() && !isInDeviationOfOriginalPos() && Get<Attacked>()->IsKnockedDown();
    if (homeOnceUp_) return;

    // One that has only just set off is still at home, but would not stay there.
    if (dashing_ || (!IsDead() && !isInDeviationOfOriginalPos())) return PlayAnim(DirectionTo(vecOriginalPos));
    if (!battleMainLogic) return;

    // Without a dash home its last effect lingers, so the end of that cannot be what brings the faded back.
    battleMainLogic->updateEnemiesTransparent(bIsControlSide);
    if (bIsControlSide && HasTurnLeft()) {
        battleMainLogic->cameraBackToOriginalPos();
    } else {
        battleMainLogic->OnCharacterRoundOver(this);
    }
}

bool Character::isInTheOriginalPosAndNoAction() const {
    return IsDead() ||
           (isInDeviationOfOriginalPos() && !IsActing() && NextAtkStatus == AttackStatus::None && !OperateLocked);
}

bool Character::isInTheOriginalPosAndIdle() const {
    return IsDead() || (isInTheOriginalPosAndNoAction() && IsInState(anim::kIdle));
}

bool Character::IsInState(std::string_view state) const {
    return animPlayer && animPlayer->CurrentState().IsName(state);
}

void Character::PrepareToMove(Command command) {
    CharacterRotate(quaTargetRotation);
    const bool arrived = NextAtkStatus != AttackStatus::None && isInDeviation(Owner().LocalPosition(), vecTargetPos);
    PlayAnim(arrived ? Command::Attack : command);
}

void Character::BackAwayPoint() {
    AimForHome();
    if (nAttackCnt > 0 && fCurAttackDistances.at(nAttackCnt - 1) == 0 && isInDeviationOfOriginalPos()) {
        Owner().SetLocalPosition(vecOriginalPos);
        CharacterRotate(quaOriginalRotation);
        startAction(Command::BackAway);
    } else {
        PrepareToMove(Command::BackAway);
    }
}

void Character::enterBattleField() {
    AimForHome();
    NextAtkStatus = AttackStatus::None;
    PlayAnim(DirectionTo(vecOriginalPos));
}

int Character::getEmptyAttackPos(int attackerIndex) const {
    const int nearSide = attackerIndex == 0 || attackerIndex == 1 ? 0 : 2;
    for (const int slot : {1, nearSide, 2 - nearSide}) {
        if (!attackersPosLine[slot] || attackersPosLine[slot]->Index == attackerIndex) return slot;
    }
    return -1;
}

void Character::occupyPos(int slot, const engine::Ref<Character>& attacker) {
    if (!attackersPosLine.at(slot)) attackersPosLine[slot] = attacker;
}

void Character::leavePos(const engine::Ref<Character>& attacker) {
    const auto held = std::ranges::find(attackersPosLine, attacker);
    if (held != attackersPosLine.end()) *held = nullptr;
}

}  // namespace torvi
