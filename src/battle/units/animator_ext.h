#pragma once

#include <string_view>

#include "engine/core/maths.h"
#include "engine/core/ref.h"

namespace engine {
class Animator;
}

namespace torvi {

/// The names that the fighters' animator controller and the code agree on.
namespace anim {

/// The speed of every state; 0 freezes the fighter.
inline constexpr std::string_view kSpeed = "AnimSpeed";
inline constexpr std::string_view kEffectSpeed = "EffectAnimSpeed";
inline constexpr std::string_view kIsDead = "IsDead";
inline constexpr std::string_view kIsStanding = "IsStanding";
inline constexpr std::string_view kWeakened = "Weakened";

inline constexpr std::string_view kIdle = "Idle";
inline constexpr std::string_view kLying = "Lying";
inline constexpr std::string_view kAttack = "Attack";
inline constexpr std::string_view kSkill = "Skill";

}  // namespace anim

/// Sums that fit a clip or a throw to a movement.
class AnimatorExt {
public:
    /// In seconds; 0 when there is no animator or no such clip.
    static float GetClipLength(const engine::Ref<engine::Animator>& animator, std::string_view name);

    /// The velocity that throws a body from one point to another, or `rangeOffset` beyond it, with its apex
    /// `maxHeightOffset` above the end. A throw that takes no time has no velocity.
    static engine::Vec3 getInitialVelocityOfParaCurve(engine::Vec3 startPosition, engine::Vec3 finalPosition,
                                                      float maxHeightOffset, float rangeOffset);
};

}  // namespace torvi
