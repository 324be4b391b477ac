/*
 * Looks up clip lengths and works out the starting velocity of a throw under the physics world's
 * gravity, keeping no state between calls.
 */
#include "battle/units/animator_ext.h"

#include "engine/animation/animator.h"
#include "engine/physics/physics_world.h"

namespace torvi {

float AnimatorExt::GetClipLength(const engine::Ref<engine::Animator>& animator, std::string_view name) {
    const auto clip = animator ? animator->FindClip(name) : nullptr;
    return clip ? clip->Length() : 0;
}

engine::Vec3 AnimatorExt::getInitialVelocityOfParaCurve(engine::Vec3 startPosition, engine::Vec3 finalPosition,
                                                        float maxHeightOffset, float rangeOffset) {
    const float gravity = engine::Physics().gravity.y;
    // The apex is never below the start. For an end 5 below it and an offset of 2, the body is
    // thrown level.
    const float apex = std::max(finalPosition.y + maxHeightOffset, startPosition.y);
    // Gravity's y points down and is negative, hence the minus sign. A height above the apex
    // counts as no fall.
    const auto fallTime = [&](float height) { return std::sqrt(std::max(0.0f, -2 * (apex - height) / gravity)); };
    // Rising to the apex takes as long as falling back from it to the starting height, so two
    // falls make up the flight.
    const float flightTime = fallTime(startPosition.y) + fallTime(finalPosition.y);
    if (flightTime == 0) return engine::Vec3(0);

    const engine::Vec3 across = (finalPosition - startPosition) * engine::Vec3(1, 0, 1);
    const float rise = std::sqrt(std::max(0.0f, -2 * gravity * (apex - startPosition.y)));
    return engine::Normalized(across) * ((glm::length(across) + rangeOffset) / flightTime) + engine::kUp * rise;
}

}  // namespace torvi
