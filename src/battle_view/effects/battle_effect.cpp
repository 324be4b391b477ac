/*
 * Runs an attack's visual instance and its hit volumes side by side. After `init`, `playEffect`
 * makes the instance, starts the task that shows it and notes the start time. From then on
 * `OnPhysicsStep` copies the attacker's animation speed to the instance and opens or closes the
 * volumes, by elapsed time or by the progress of the clip. When it sees the attacker in another
 * clip it schedules the disposal, which ends in the callback. `atk` must be set for the physics
 * step to do anything.
 */
#include "battle_view/effects/battle_effect.h"

#include "battle/hits/hit_collider.h"
#include "battle/units/character.h"
#include "battle_view/effects/effect.h"
#include "battle_view/effects/effect_manager.h"
#include "battle_view/effects/flight_prop.h"
#include "battle_view/visuals/find_node.h"
#include "engine/animation/animator.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scene.h"
#include "framework/resources/resource_manager.h"

namespace torvi {
namespace {

using engine::Object;
using engine::Ref;
using engine::Vec3;

constexpr int kEndless = -1;
/// Effects are drawn side-on, so they stand a quarter turn from the fighter.
constexpr float kQuarterTurn = 90;

}  // namespace

void BattleEffect::Describe(engine::Schema<BattleEffect>& schema) {
    schema.Optional("effectPrefab", &BattleEffect::effectPrefab)
        .Optional("disposeAfterTime", &BattleEffect::disposeAfterTime)
        .Optional("playRate", &BattleEffect::playRate)
        .Optional("delayPlayTime", &BattleEffect::delayPlayTime)
        .Optional("playCount", &BattleEffect::playCount)
        .Optional("offset", &BattleEffect::offset)
        .Optional("effectLookAt", &BattleEffect::effectLookAt)
        .Optional("ifEffectStartTimeByZero", &BattleEffect::ifEffectStartTimeByZero)
        .Optional("boneName", &BattleEffect::boneName)
        .Optional("effectType", &BattleEffect::effectType)
        .Optional("colliders", &BattleEffect::colliders)
        .Optional("meleeEffectRes", &BattleEffect::meleeEffectRes)
        .Optional("effectPauseDuration", &BattleEffect::effectPauseDuration);
}

// From (0, 0, 0) towards (10, 0, 0), a distance of 3 gives (3, 0, 0). The distance is not clamped,
// so 12 lands beyond `end`.
Vec3 BattleEffect::GetBetweenPoint(Vec3 start, Vec3 end, float distance) {
    return start + engine::Normalized(end - start) * distance;
}

void BattleEffect::init(const std::string&, const Ref<Object>&, const Ref<Object>& target) {
    def = target;
    if (effectType == EffectType::FlyingItem) engine::Require(Get<FlightProp>(), "the FlightProp").init();
    if (effectType == EffectType::Melee) Owner().SetLocalEuler({0, -kQuarterTurn, 0});
    id = Owner().Name();
}

void BattleEffect::playEffect(float axisOffsetY) {
    if (effect) return;
    // The effect can be played again once its instance is gone. A disposal still pending from the
    // previous run would otherwise cut the new one short.
    repeat_.Stop();
    disposal_.Stop();
    startTime.reset();
    if (!effectPrefab.empty()) MakeInstance(axisOffsetY);

    repeat_ = Every(delayPlayTime, playRate, {this, &BattleEffect::Reactivate});
    count = playCount;
    startTime = engine::Time().Fixed();
    for (const Ref<HitCollider>& volume : colliders) volume->initCollider();

    particleSystems.clear();
    animators.clear();
    if (!effect) return;
    particleSystems = effect->GetAllInChildren<engine::ParticleSystem>();
    animators = effect->GetAllInChildren<engine::Animator>();
}

void BattleEffect::MakeInstance(float axisOffsetY) {
    if (const Ref<Object> prefab = ResourceManager::Instance().getEffectPrefab(effectPrefab)) {
        effect = engine::Instantiate(prefab);
        AdjustEffectRenderers(*effect);
        // Hidden until `Reactivate` or, for a projectile, its flight shows it, so that
        // `delayPlayTime` can hold it back.
        effect->SetActive(false);
    } else {
        engine::LogWarning("{}: there is no character effect \"{}\"", Owner().Name(), effectPrefab);
    }

    if (effectType == EffectType::FlyingItem) {
        if (effect) {
            effect->SetParent(&Owner());
            effect->SetLocalPosition(Vec3(0));
        }
        // Outside the test for an instance: the flight is started even when the visual is missing.
        engine::Require(Get<FlightProp>(), "the FlightProp").appear(def);
    } else if (effect) {
        PlaceInstance(axisOffsetY);
        RebaseStartDelays();
    }
}

// On a bone the instance moves with the attacker. Without one it goes under the effect manager, at
// the place and yaw of the moment, and no longer follows the attacker.
void BattleEffect::PlaceInstance(float axisOffsetY) {
    Ref<Object> bone;
    if (atk && !boneName.empty() && boneName != "0") bone = FindNode(*atk, boneName);
    if (bone) {
        effect->SetParent(bone, engine::Keep::LocalPose);
        effect->SetLocalPosition(Vec3(0));
        effect->SetLocalRotation(engine::kNoRotation);
    } else {
        effect->SetParent(&EffectManager::Instance()->Owner());
        effect->SetPosition(Owner().Position());
        effect->SetEuler({0, axisOffsetY + kQuarterTurn, 0});
    }
    // Applied last and in the parent's space: an offset of (0, 1, 0) runs along the bone's y axis
    // in the first case and along the manager's in the second.
    effect->SetLocalPosition(effect->LocalPosition() + offset);
}

void BattleEffect::RebaseStartDelays() {
    const auto systems = effect->GetAllInChildren<engine::ParticleSystem>();
    if (systems.empty()) return;
    const auto delayOf = [](const Ref<engine::ParticleSystem>& system) { return system->startDelay; };
    // With delays of 0.3 and 0.5, `ifEffectStartTimeByZero` takes 0.3 as the base and leaves 0 and
    // 0.2. Otherwise a `startDelayTime` of 0.2 leaves 0.1 and 0.3. The spacing between the systems
    // is kept either way.
    const float base = ifEffectStartTimeByZero ? delayOf(std::ranges::min(systems, {}, delayOf)) : startDelayTime;
    for (const Ref<engine::ParticleSystem>& system : systems) system->startDelay -= base;
}

void BattleEffect::Reactivate() {
    // The repeating task can outlive the instance, which `immediateDispose` destroys without
    // stopping the task.
    if (!effect) return;
    --count;
    effect->SetActive(false);
    // A projectile's instance is shown by its flight.
    if (effectType != EffectType::FlyingItem) {
        effect->SetActive(true);
        for (const Ref<engine::Animator>& part : animators) {
            if (part) part->Advance(0);
        }
    }
    // With a `playCount` of 3, `count` goes to 2, 1 and 0, and the third start stops the task. The
    // endless case has to be tested on `playCount`, since `count` falls below zero there too.
    if (playCount != kEndless && count <= 0) repeat_.Stop();
}

// Needs `atk`. The animator is kept between calls and looked up again when it is gone or does not
// belong to the present attacker. `StepTimetable` relies on this having run before it.
float BattleEffect::AttackerSpeed() {
    if (!animator || !animator->Owner().IsUnder(*atk)) animator = atk->GetInChildren<engine::Animator>();
    return engine::Require(animator, "the attacker's animator").GetFloat("AnimSpeed");
}

void BattleEffect::changeSpeedByAnimator() {
    if (!atk || !effect) return;
    const float speed = AttackerSpeed();
    for (const Ref<engine::ParticleSystem>& system : particleSystems) {
        if (system) system->simulationSpeed = speed;
    }
    for (const Ref<engine::Animator>& part : animators) {
        if (part) part->speed = speed;
    }
}

void BattleEffect::OnPhysicsStep() {
    if (!atk) return;
    changeSpeedByAnimator();
    // At speed 0 the timetable is not stepped, so an open volume stays open and no disposal is
    // scheduled.
    if (AttackerSpeed() != 0 && startTime) StepTimetable();
}

void BattleEffect::StepTimetable() {
    engine::StateInfo info = animator->CurrentState();
    // During a blend the attack may still be the state that is coming in.
    if (info.nameHash != animationShortNameHash) info = animator->NextState();
    const bool ownClip = info.clip && engine::NameHash(info.clip->Name()) == animationShortNameHash;

    for (std::size_t i = 0; i < colliders.size(); ++i) {
        if (!colliders[i]->deltaTimeByAnimationTimeLine) {
            StepByTime(i);
        } else if (ownClip) {
            StepByAnimation(i, info);
        }
    }
    // Only a clip that is not the effect's own counts as having moved on; a state without a clip
    // does not. Repeating the call on later steps is harmless, as `dispose` ignores it while a
    // disposal is pending.
    if (info.clip && !ownClip) dispose();
}

// Here `deltaTime` is a percentage of the clip, while `duration` is a time. With a `deltaTime` of
// 30, a clip of length 2 and a `duration` of 0.2, the volume is open from 0.6 to 0.8, which is a
// normalized time of 0.3 to 0.4. Reaching `hitCount` closes it early.
void BattleEffect::StepByAnimation(std::size_t index, const engine::StateInfo& info) {
    HitCollider& volume = *colliders[index];
    const float opening = volume.deltaTime / 100;
    const float length = info.clip->Length();
    const bool outside = volume.currentHitCount >= volume.hitCount || info.normalizedTime < opening ||
                         info.normalizedTime * length > opening * length + volume.duration;
    if (outside) {
        if (volume.IsOpen()) volume.closeCollider();
    } else if (!volume.IsOpen()) {
        volume.openCollider();
        if (index == 0) AcceptNextCommand();
    }
}

void BattleEffect::StepByTime(std::size_t index) {
    HitCollider& volume = *colliders[index];
    const float elapsed = engine::Time().Fixed() - *startTime;
    // Here `deltaTime` is a time since the start, not a percentage, and the volume before this one
    // can push it back. With a `deltaTime` of 0.5, a `nextDeltaByStraight` of 0.1 and a `duration`
    // of 0.2, the window runs from 0.6 to 0.8, both ends included.
    const float opening = volume.deltaTime + (index > 0 ? colliders[index - 1]->nextDeltaByStraight : 0);
    if (elapsed >= opening && volume.currentHitCount < volume.hitCount && elapsed <= opening + volume.duration) {
        if (!volume.IsOpen()) volume.openCollider();
        if (index == 0) AcceptNextCommand();
    } else if (volume.IsOpen()) {
        volume.closeCollider();
    }
}

// Only the first volume leads here: when it opens if the animation drives it, and on each step
// within its window if time does. An attacker without a `Character` is passed over.
void BattleEffect::AcceptNextCommand() {
    if (const Ref<Character> fighter = atk->Get<Character>()) fighter->SetRecievePreCommand(true);
}

void BattleEffect::dispose() {
    if (!disposal_.IsRunning()) disposal_ = After(disposeAfterTime, {this, &BattleEffect::immediateDispose});
}

void BattleEffect::immediateDispose() {
    if (const Ref<FlightProp> projectile = Get<FlightProp>()) projectile->dispose();
    if (effect) effect->DestroyNow();
    for (const Ref<Object>& child : Owner().Children()) {
        if (child->IsActive() && child->Name().find("(Clone)") != std::string::npos) child->DestroyNow();
    }
    // Without a start time `OnPhysicsStep` no longer steps the volumes.
    startTime.reset();
    m_EffectPlayFinished.CallOnce();
}

// An effect that goes with its attacker must not leave its instance and its path behind under the manager.
void BattleEffect::OnDestroy() {
    if (effect) effect->DestroyAtFrameEnd();
    if (const Ref<FlightProp> projectile = Get<FlightProp>()) projectile->dispose();
}

}  // namespace torvi
