/*
 * Runs a hit fighter's stun as a state machine that `OnFrame` advances. `run` picks the path from
 * the fighter's current status: a standing fighter goes through Hiting1, Stiffing, Hiting2 and
 * Recovery, and others hang in StiffingInTheSky. `Enter` ties each change of state to an animation
 * speed. The flinch moves on by the clip's normalised time, but both freezes count frame time,
 * because a clip at speed 0 makes no progress.
 */
#include "battle_view/timing/stiff.h"

#include "battle/hits/attacked.h"
#include "battle/hits/battle_data.h"
#include "battle/units/character.h"
#include "engine/animation/animator.h"
#include "engine/animation/position_shake.h"
#include "engine/scene/scene.h"

namespace torvi {

void Stiff::Describe(engine::Schema<Stiff>& schema) {
    schema.Optional("shakeAmount", &Stiff::shakeAmount);
}

void Stiff::OnCreate() {
    animator = Get<engine::Animator>();
    character_ = Get<Character>();
    attacked_ = Get<Attacked>();
}

void Stiff::run(const BattleData& data) {
    originalSpeed = character_->UnpausedAnimSpeed();
    stiffTime = data.def_stiffTime;
    currentStiffDuration = 0;

    // A fighter in the middle of an action is not launched, and would never come down from the pose.
    const Attacked::Status status = attacked_->getCurrentCharacterStatus();
    launched_ = data.hitType == HitType::HitToSky && status == Attacked::CUR_STATUS_HITTOSKY;
    // The pose is only started here. The next unpaused `OnFrame` sees `launched_` in Hiting1 and
    // stops the animation there.
    if (launched_) {
        attacked_->pause(true);
        state = StiffStatus::Hiting1;
        animator->Play(Attacked::stateNames[status], attacked_->stiffStartTimeInHitToSky);
    } else if (Attacked::IsStanding(status)) {
        startSpeed = data.def_hited_speed;
        _stiff_duration_percent = attacked_->def_stiff_duration_percent;
        _recovery_duration_percent = data.def_recovery_duration_percent;
        endSpeed = data.def_stiffEndSpeed;
        attacked_->pause(false);
        Enter(StiffStatus::Hiting1, startSpeed);
    } else {
        attacked_->pause(true);
        animator->Advance(attacked_->stiffStartTimeInHitToSky);
        Enter(StiffStatus::StiffingInTheSky, 0);
    }
    shake(stiffTime, data.shakeAmountDelta);
}

void Stiff::shake(float shakeTime, float shakeAmountDelta) {
    engine::PositionShake::Begin(&Owner(), shakeTime, shakeAmount + shakeAmountDelta);
}

void Stiff::OnFrame() {
    // A pause also stops the freeze from counting, since `FreezeIsOver` is not reached.
    if (state == StiffStatus::None || character_->isPause) return;
    const float played = animator->CurrentState().normalizedTime;
    switch (state) {
        case StiffStatus::None: break;
        case StiffStatus::Hiting1:
            if (launched_) {
                Enter(StiffStatus::StiffingInTheSky, 0);
            } else if (played >= _stiff_duration_percent) {
                // A hit with no stiffTime goes straight on to the second fast part.
                stiffTime > 0 ? Enter(StiffStatus::Stiffing, 0) : Enter(StiffStatus::Hiting2, startSpeed);
            }
            break;
        case StiffStatus::Stiffing:
            if (FreezeIsOver()) Enter(StiffStatus::Hiting2, startSpeed);
            break;
        case StiffStatus::StiffingInTheSky:
            if (!FreezeIsOver()) break;
            attacked_->pause(false);
            // The state is None before the callback runs, so a callback that calls `run` keeps its
            // new stun.
            Enter(StiffStatus::None, originalSpeed);
            stiffFinished.CallOnce();
            break;
        case StiffStatus::Hiting2:
            if (played >= _recovery_duration_percent) Enter(StiffStatus::Recovery, endSpeed);
            break;
        case StiffStatus::Recovery:
            if (played >= 1) Enter(StiffStatus::None, 1);
            break;
    }
}

void Stiff::Enter(StiffStatus next, float animSpeed) {
    state = next;
    character_->SetAnimSpeed(animSpeed);
}

// Each call adds a frame's time, so call it once per frame at most. With a stiffTime of 0.25 and
// frames of 0.125, the second call returns true.
bool Stiff::FreezeIsOver() {
    currentStiffDuration += engine::Time().Delta();
    return currentStiffDuration >= stiffTime;
}

}  // namespace torvi
