#pragma once

#include <vector>

#include "engine/scene/object.h"

namespace engine {
class Collider;
}

namespace torvi {

class Character;

/// Shows a copy of its first effect beside its object for a while, for a scene or an animation to call.
class RangedAction : public engine::Component {
public:
    static void Describe(engine::Schema<RangedAction>& schema);

    void playEffect();
    void disposeEffect();

    engine::Ref<Character> character;
    std::vector<engine::Ref<engine::Object>> effectPrefabs;
    engine::Ref<engine::Object> onePhaseEffect;
    engine::Ref<engine::Object> twoPhaseEffect;
    std::vector<engine::Ref<engine::Collider>> detections;
    engine::Ref<engine::Object> leftHand;
    engine::Ref<engine::Object> rightHand;
    engine::Ref<engine::Object> chest;
    float playTime = 0;
};

}  // namespace torvi
