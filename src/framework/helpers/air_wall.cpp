/*
 * Stops the player's body on each physics step and measures its depth in the wall.
 */
#include "framework/helpers/air_wall.h"

#include "engine/physics/rigid_body.h"
#include "engine/scene/scene.h"

namespace torvi {

void AirWall::Describe(engine::Schema<AirWall>& schema) {
    schema.Required("m_player", &AirWall::m_player).Optional("m_triggerValue", &AirWall::m_triggerValue);
}

void AirWall::OnPhysicsStep() {
    m_player->Get<engine::RigidBody>()->velocity = engine::Vec3(0);
    const float gap = std::abs(glm::dot(Owner().Forward(), Owner().LocalPosition() - m_player->LocalPosition()));
    // With a trigger value of 2, a gap of 0.5 gives 1.5, from either side of the wall.
    if (gap <= m_triggerValue) m_flexible = m_triggerValue - gap;
}

}  // namespace torvi
