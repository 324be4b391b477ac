#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/state_behaviour.h"
#include "engine/core/clock.h"
#include "engine/scene/fields.h"

namespace engine {
class ParticleSystem;
}

namespace torvi {

class HitCollider;

/// `Melee` turns the effect so that its x axis points where the attacker faces; `FlyingItem` is a projectile.
enum class EffectType { Melee, Far, FlyingItem };

inline std::array<engine::EnumName<EffectType>, 3> EnumNames(EffectType) {
    return {{{"Melee", EffectType::Melee}, {"Far", EffectType::Far}, {"FlyingItem", EffectType::FlyingItem}}};
}

using EffectPlayFinished = engine::Callback<>;

/// Turns one attack animation into something that is seen and something that hits. It plays a visual instance at the
/// attacker's speed, opens and closes the hit volumes on a timetable, and goes once the attacker has moved on.
class BattleEffect : public engine::Component {
public:
    static void Describe(engine::Schema<BattleEffect>& schema);
    static engine::Vec3 GetBetweenPoint(engine::Vec3 start, engine::Vec3 end, float distance);

    const std::string& Id() const { return id; }
    std::int32_t AnimationShortNameHash() const { return animationShortNameHash; }
    void SetAnimationShortNameHash(std::int32_t hash) { animationShortNameHash = hash; }
    float StartDelayTime() const { return startDelayTime; }
    void SetStartDelayTime(float seconds) { startDelayTime = seconds; }

    /// After it has been placed. `tran` is its parent and `target` the defender, or none.
    void init(const std::string& effectName, const engine::Ref<engine::Object>& tran,
              const engine::Ref<engine::Object>& target);
    /// Does nothing while its instance is alive. `axisOffsetY` is the attacker's yaw when the effect sits there.
    void playEffect(float axisOffsetY);
    /// Starts the instance again.
    void Reactivate();
    void changeSpeedByAnimator();
    /// Schedules `immediateDispose`, unless that has been done.
    void dispose();
    /// Destroys the instance, stops the timetable and reports the end, once.
    void immediateDispose();

    std::string id;
    /// Of the attacker's state, and of its clip, that this effect belongs to.
    std::int32_t animationShortNameHash = 0;
    /// The character effect that is seen.
    std::string effectPrefab;
    float disposeAfterTime = 4;
    float playRate = 1;
    float delayPlayTime = 0;
    /// How often the instance starts; -1 repeats until disposal.
    int playCount = 1;
    engine::Vec3 offset{0};
    engine::Vec3 effectLookAt{0};
    /// Whether the earliest particle system starts at once, in place of those delayed by `startDelayTime`.
    bool ifEffectStartTimeByZero = false;
    /// The attacker's node that carries the instance; empty or "0" for none.
    std::string boneName;
    EffectPlayFinished m_EffectPlayFinished;
    EffectType effectType = EffectType::Melee;
    /// In the order of the timetable.
    std::vector<engine::Ref<HitCollider>> colliders;
    /// The fighters that it may hit.
    std::vector<engine::Ref<engine::Object>> collisionObjs;
    engine::Ref<engine::Object> atk;
    engine::Ref<engine::Object> def;
    /// On the physics clock, against which the timetable runs; none while it is not playing.
    std::optional<engine::FixedTime> startTime;
    std::string meleeEffectRes = "empty";
    /// The starts that are left.
    int count = 0;
    /// How far into the attack's clip it began. Particle delays are written from the clip's start.
    float startDelayTime = 0;
    /// The live visual instance.
    engine::Ref<engine::Object> effect;
    float effectPauseDuration = -1;

private:
    void OnPhysicsStep() override;
    void OnDestroy() override;

    void MakeInstance(float axisOffsetY);
    void PlaceInstance(float axisOffsetY);
    void RebaseStartDelays();
    float AttackerSpeed();
    void StepTimetable();
    void StepByAnimation(std::size_t index, const engine::StateInfo& info);
    void StepByTime(std::size_t index);
    void AcceptNextCommand();

    engine::Ref<engine::Animator> animator;
    std::vector<engine::Ref<engine::ParticleSystem>> particleSystems;
    std::vector<engine::Ref<engine::Animator>> animators;
    engine::TaskHandle repeat_;
    engine::TaskHandle disposal_;
};

}  // namespace torvi
