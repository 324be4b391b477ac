#include "engine/animation/pose_tweens.h"
#include "engine/modules.h"
#include "engine/scene/registry.h"

namespace engine {

void StartAnimation(Registry& registry) {
    registry.Add<TweenPosition>();
    registry.Add<TweenRotation>();
    registry.Add<TweenScale>();
}

}  // namespace engine
