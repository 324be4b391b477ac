/*
 * Plays out a fighter's reaction to a hit as a chain of animator states and position tweens.
 * `attacked` picks the reaction by hit type; a launch rises, and the end of each tween starts the
 * next step: the fall, then `Land`. `Land` either lays the fighter down or books a bounce in
 * `isRebound`, which `OnFrame` starts on a later frame and which ends in `Land` again. `OnFrame`
 * also times the lying and orders the standing up. The animator's state is the record of where in
 * the chain the fighter is, and `character_originalLocalPos` is where it comes down.
 */
#include "battle/hits/attacked.h"

#include "battle/hits/battle_data.h"
#include "battle/hits/hit_collider.h"
#include "battle/rules/battle_calculator.h"
#include "battle/units/animator_ext.h"
#include "battle/units/character.h"
#include "battle_view/camera/camera_shake_effect.h"
#include "battle_view/effects/effect.h"
#include "battle_view/effects/effect_manager.h"
#include "battle_view/timing/stiff.h"
#include "engine/animation/animator.h"
#include "engine/animation/pose_tweens.h"
#include "engine/audio/audio.h"
#include "engine/cinema/camera_brain.h"
#include "engine/cinema/virtual_camera.h"
#include "engine/scene/scene.h"
#include "framework/audio_system.h"

namespace torvi {
namespace {

// The upward half of a bounce does not count as airborne, so a launch during it takes the volume's
// ground height.
bool IsAirborne(Attacked::Status status) {
    return status == Attacked::CUR_STATUS_FALLING || status == Attacked::CUR_STATUS_HITTOSKY ||
           status == Attacked::CUR_STATUS_REBOUNDFALLING;
}

}  // namespace

void Attacked::Describe(engine::Schema<Attacked>& schema) {
    // Each entry is optional, so a template that omits one keeps the default from the class.
    // `reboundDuration` is absent because `rebound` computes it anew for each bounce.
    schema.Optional("ascendCurve", &Attacked::AscendCurve)
        .Optional("descendCurve", &Attacked::DescendCurve)
        .Optional("hitDownCurve", &Attacked::HitDownCurve)
        .Optional("reboundCurve", &Attacked::ReboundCurve)
        .Optional("roundNum_value", &Attacked::roundNum_value)
        .Optional("lyingTime", &Attacked::lyingTime)
        .Optional("k1", &Attacked::k1)
        .Optional("k2", &Attacked::k2)
        .Optional("reboundRate", &Attacked::reboundRate)
        .Optional("hitDownRate", &Attacked::hitDownRate)
        .Optional("hitToGroundStartY", &Attacked::hitToGroundStartY)
        .Optional("hitAudioClip", &Attacked::hitAudioClip)
        .Optional("stiffStartTimeInHitToSky", &Attacked::stiffStartTimeInHitToSky)
        .Optional("def_stiff_duration_percent", &Attacked::def_stiff_duration_percent)
        .Optional("stiffDurationInTheGround", &Attacked::stiffDurationInTheGround)
        .Optional("hitGroundShake", &Attacked::hitGroundShake)
        .Optional("magnitude", &Attacked::magnitude)
        .Optional("speed", &Attacked::speed)
        .Optional("duration", &Attacked::duration)
        .Optional("st", &Attacked::st)
        .Optional("m_AmplitudeGain", &Attacked::m_AmplitudeGain)
        .Optional("m_FrequencyGain", &Attacked::m_FrequencyGain)
        .Optional("m_vibrationDuration", &Attacked::m_vibrationDuration);
}

// `CUR_STATUS_NONE` is not standing either, so a caller that takes "not standing" for "knocked
// down" has to rule it out first.
bool Attacked::IsStanding(Status status) {
    return status == CUR_STATUS_INJURED || status == CUR_STATUS_STANDUP || status == CUR_STATUS_IDLE;
}

void Attacked::OnCreate() {
    animator = Get<engine::Animator>();
    character_ = Get<Character>();
}

Attacked::Status Attacked::getCurrentCharacterStatus() const {
    // An order that the animator has not taken up yet counts too: a reaction would cut it off, and it would never end.
    if (!animator || (character_ && character_->IsActing())) return CUR_STATUS_NONE;
    // In a cross-fade the state being entered counts, so a fighter that is just leaving a reaction
    // is not mistaken for one still in it.
    const engine::StateInfo state = animator->IsInTransition() ? animator->NextState() : animator->CurrentState();
    // The position in `stateNames` is the enum value: "Falling" stands at index 4, which is
    // `CUR_STATUS_FALLING`. Both lists must keep the same order. A state that is not listed gives
    // `CUR_STATUS_NONE`.
    const auto found = std::ranges::find(stateNames, state.name);
    return found == stateNames.end() ? CUR_STATUS_NONE : static_cast<Status>(found - stateNames.begin());
}

void Attacked::attacked(const BattleData& data, const DamageValue& damage, const HitCollider& volume) {
    // The reaction reads the status before the damage is dealt. A fighter with status
    // `CUR_STATUS_NONE` shows no reaction, but the sound, the damage and the combo below still
    // apply to it.
    switch (data.hitType) {
        case HitType::Normal: normalAttacked(data, volume); break;
        case HitType::HitToSky: ascendAttacked(data, volume); break;
        case HitType::HitToGround: descendAttacked(data, volume); break;
    }
    engine::PlaySound(data.hitAudioClip ? data.hitAudioClip : hitAudioClip, AudioSystem::SFXVolume());

    character_->Damage(damage.getTotalDamageValue(), false);
    if (!character_->bIsControlSide) {
        BattleCalculator::Instance()->calculateCombo({volume.ComboDuration, volume.BaseComboScore},
                                                     {character_, &Character::updateComboScoreBar});
    }
}

// A plain hit makes just a standing fighter flinch. One that is in the air, bouncing or lying is
// launched again, as if by a launching hit.
void Attacked::normalAttacked(const BattleData&, const HitCollider& volume) {
    curState = getCurrentCharacterStatus();
    if (IsStanding(curState)) {
        animator->Play(stateNames[CUR_STATUS_INJURED]);
        animator->Advance(0);
    } else if (curState != CUR_STATUS_NONE) {
        Launch(volume);
    }
}

void Attacked::ascendAttacked(const BattleData&, const HitCollider& volume) {
    curState = getCurrentCharacterStatus();
    if (curState != CUR_STATUS_NONE) Launch(volume);
}

// A slam bounces to the volume's `AscendHeight` as it stands, without the ceiling or `reboundRate`
// that shape a launch. Both fields must be set before `hitToGround`, since `Land` reads them.
void Attacked::descendAttacked(const BattleData&, const HitCollider& volume) {
    curState = getCurrentCharacterStatus();
    if (curState == CUR_STATUS_NONE) return;
    reboundNum = roundNum_value;
    reboundHeight = volume.AscendHeight;
    hitToGround();
}

void Attacked::ascendAttacked_test() {
    constexpr float kGroundLaunch = 2, kAirLaunch = 3.5f;
    curState = getCurrentCharacterStatus();
    if (curState == CUR_STATUS_NONE || curState == CUR_STATUS_REBOUNDFALLING) return;
    // A fighter in the air rises by what the ceiling still allows, but is timed by the full
    // height: 3.5 / 9.5 gives about 0.61 s with the default `k2`. Unlike `Launch`, the flight
    // starts from the landing spot in both cases.
    const bool inAir = IsAirborne(curState);
    hitToSky(character_originalLocalPos, inAir ? calculateHeightByAscendAttack(kAirLaunch) : kGroundLaunch,
             calculateDurationByHeight(inAir ? kAirLaunch : kGroundLaunch));
}

void Attacked::pause(bool on) {
    SetEnabled(!on);
    // The tween moves the fighter apart from this component's own frames, so it has to be held as
    // well. There is none before the first launch or slam.
    if (tp) tp->SetPaused(on);
}

bool Attacked::IsKnockedDown() const {
    const Status status = getCurrentCharacterStatus();
    return status != CUR_STATUS_NONE && !IsStanding(status);
}

void Attacked::BreakOffKnockDown() {
    const Status status = getCurrentCharacterStatus();
    if (status == CUR_STATUS_NONE || IsStanding(status)) return;
    // The tween is stopped before the fighter is put back, or it could move it again. Clearing
    // `isRebound` cancels a bounce that `Land` has booked but `OnFrame` has not begun, and the
    // speed goes back to 1 because `PlayFitted` had bent it to the flight.
    if (tp) tp->Stop();
    isRebound = false;
    Owner().SetLocalPosition(character_originalLocalPos);
    animator->SetBool(anim::kIsStanding, true);
    character_->SetAnimSpeed(1);
}

void Attacked::OnFrame() {
    const Status status = getCurrentCharacterStatus();
    // `Land` leaves the falling state playing when a bounce is due, so these states together with
    // `isRebound` mean that the ground has been reached. A dead fighter falls through to no branch
    // once it lies, and stays down.
    const bool landed =
        status == CUR_STATUS_FALLING || status == CUR_STATUS_REBOUND || status == CUR_STATUS_REBOUNDFALLING;
    if (isRebound && landed) {
        rebound(reboundPos);
    } else if (status == CUR_STATUS_STANDUP) {
        animator->SetBool(anim::kIsStanding, true);
    } else if (status == CUR_STATUS_LYING && !character_->IsDead()) {
        lyingDuration += engine::Time().Delta();
        if (lyingDuration <= lyingTime) return;
        character_->SetAnimSpeed(1);
        character_->StandUp();
        lyingDuration = 0;
    }
}

// Expects a `curState` read for this very hit. A standing fighter starts from its landing spot,
// any other from where it is. With `k1` 3.5, a fighter at height 1.75 hit for 2 gains (3.5 - 1.75)
// * 2 / 3.5 = 1, while the time comes from the full 2.
void Attacked::Launch(const HitCollider& volume) {
    const float height = IsAirborne(curState) ? volume.AscendHeight_Air : volume.AscendHeight;
    hitToSky(IsStanding(curState) ? character_originalLocalPos : Owner().LocalPosition(),
             calculateHeightByAscendAttack(height), calculateDurationByHeight(height));
}

void Attacked::hitToSky(engine::Vec3 from, float height, float seconds) {
    ++count;
    animator->SetBool(anim::kIsStanding, false);
    PlayFitted(CUR_STATUS_HITTOSKY, seconds);
    // Refilling the bounces lets a hit in mid-bounce start the whole chain over. The bounce height
    // is a share of the peak: with `reboundRate` 0.7, a peak of 2 gives 1.4.
    reboundNum = roundNum_value;
    reboundHeight = calculateReboundHeightOfDescendAttack(from.y + height);
    MoveTo(from + engine::kUp * height, seconds, AscendCurve,
           {this, [this] { falling(CUR_STATUS_FALLING, calculateDurationByHeight(Height()), DescendCurve); }});
}

void Attacked::hitToGround() {
    // From height 0 the fall would last 0 s. Lifted by 0.2, it takes 0.6 * sqrt(0.2 / 9.5), about
    // 0.09 s with the defaults.
    if (Height() == 0) Owner().SetLocalPosition(Owner().LocalPosition() + engine::kUp * hitToGroundStartY);
    animator->SetBool(anim::kIsStanding, false);
    falling(CUR_STATUS_FALLING, calculateDurationByDescendAttack(Height()), HitDownCurve);
}

void Attacked::falling(Status state, float seconds, const engine::Curve& curve) {
    PlayFitted(state, seconds);
    MoveTo(character_originalLocalPos, seconds, curve, {this, &Attacked::Land});
}

void Attacked::Land() {
    Get<Stiff>()->shake(stiffDurationInTheGround, hitGroundShake);
    Owner().SetLocalPosition(character_originalLocalPos);
    // With bounces left, no new state is played; the bounce waits for `OnFrame`. Otherwise the
    // fighter lies down and its time on the ground counts from 0. That branch leaves the
    // animator's speed alone, and `OnFrame` resets it before standing up.
    if (reboundNum <= 0) {
        animator->Play(stateNames[CUR_STATUS_LYING]);
        lyingDuration = 0;
    } else {
        character_->SetAnimSpeed(1);
        reboundPos = character_originalLocalPos + engine::kUp * reboundHeight;
        isRebound = true;
    }
    RaiseDust();
}

void Attacked::RaiseDust() const {
    // The home position is captured by value, so the dust appears where the fighter landed,
    // whatever it does before the effect is ready.
    Effect::CreateGeneralEffect("FX_Smoke_HitFly", [home = character_->WorldHome()](const engine::Ref<Effect>& dust) {
        engine::Object& stage = EffectManager::Instance()->Owner();
        engine::Object& object = dust->Owner();
        object.SetParent(&stage);
        object.SetLocalPosition(stage.ToLocal(home) - engine::kForward);
        object.SetLocalEuler({0, 90, 0});
        object.SetLocalScale(engine::Vec3(1));
    });
}

void Attacked::rebound(engine::Vec3 target) {
    reboundDuration = calculateDurationByHeight(target.y);
    Owner().SetLocalPosition(character_originalLocalPos);
    PlayFitted(CUR_STATUS_REBOUND, reboundDuration);
    // A bounce is used up at its peak. With one bounce, the count is 0 by the next `Land`, which
    // then lays the fighter down.
    const auto fallBack = [this] {
        --reboundNum;
        falling(CUR_STATUS_REBOUNDFALLING, calculateDurationByHeight(Height()), DescendCurve);
    };
    MoveTo(target, reboundDuration, ReboundCurve, {this, fallBack});
    ShakeCamera();
}

void Attacked::ShakeCamera() const {
    const engine::Ref<engine::Object> shot = engine::FindObject("BattleFieldShot");
    if (!shot) return;
    const auto shaker = shot->Get<CameraShakeEffect>();
    const auto brain = shot->Get<engine::CameraBrain>();
    // Any missing link, from the shaker to the transposer, skips the shake and leaves the bounce
    // as it is.
    const auto cv = shaker && brain ? brain->ActiveCamera() : nullptr;
    const auto transposer = cv ? cv->Get<engine::FollowTransposer>() : nullptr;
    if (!transposer) return;
    shaker->Shake(
        magnitude, speed, duration, [transposer] { return transposer->followOffset.y; },
        {transposer, [transposer](float y) { transposer->followOffset.y = y; }}, st, nullptr);
}

void Attacked::PlayFitted(Status state, float seconds) {
    // Stretches the clip over the movement: a clip of 0.9 s in a flight of 0.45 s plays at speed
    // 2. A flight of 0 s keeps speed 1 instead of dividing by zero.
    character_->SetAnimSpeed(seconds > 0 ? AnimatorExt::GetClipLength(animator, stateNames[state]) / seconds : 1);
    animator->Play(stateNames[state]);
    animator->Advance(0);
}

void Attacked::MoveTo(engine::Vec3 target, float seconds, const engine::Curve& curve, engine::Callback<> arrived) {
    // A new movement overrides a booked bounce. Without this, `OnFrame` would start the bounce
    // again on the next frame.
    isRebound = false;
    tp = engine::TweenPosition::Begin(&Owner(), seconds, target);
    tp->realTime = false;
    tp->curve = curve;
    tp->onFinished.Add(std::move(arrived));
}

}  // namespace torvi
