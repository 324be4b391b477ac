#pragma once

#include "engine/scene/object.h"

namespace torvi {

/// Holds a player's body still and measures how far it has pressed into an invisible wall.
class AirWall : public engine::Component {
public:
    static void Describe(engine::Schema<AirWall>& schema);
    static float Modle(float x, float y, float z) { return glm::length(engine::Vec3(x, y, z)); }

    engine::Ref<engine::Object> m_player;
    float m_triggerValue = 0;
    float m_flexible = 0;

private:
    void OnPhysicsStep() override;
};

}  // namespace torvi
