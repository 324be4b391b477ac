/*
 * Registers the animation components, and the asset kinds for clips and controllers, which are
 * added ahead of the `Animator` whose fields refer to them.
 */
#include "engine/animation/animator.h"
#include "engine/animation/constraints.h"
#include "engine/animation/pose_tweens.h"
#include "engine/modules.h"
#include "engine/scene/registry.h"

namespace engine {

void StartAnimation(Registry& registry) {
    registry.Add<ParentConstraint, AimConstraint>();
    Shared<Resources>().AddKind(kAssetKind<AnimationClip>);
    Shared<Resources>().AddKind(kAssetKind<AnimatorController>);
    registry.Add<Animator>();
    registry.Add<TweenPosition>();
    registry.Add<TweenRotation>();
    registry.Add<TweenScale>();
}

}  // namespace engine
