/*
 * Turns objects over time: one spins steadily, another follows the camera's sideways shift from
 * where it stood on the first frame. Each Describe names the fields for the schema.
 */
#include "framework/helpers/object_motions.h"

#include "engine/render/camera.h"
#include "engine/scene/scene.h"

namespace torvi {

void Attach::Describe(engine::Schema<Attach>& schema) {
    schema.Required("ropeEnd", &Attach::ropeEnd).Required("bear", &Attach::bear).Optional("offset", &Attach::offset);
}

void AutoRotation::Describe(engine::Schema<AutoRotation>& schema) {
    schema.Optional("m_fASpeed", &AutoRotation::m_fASpeed).Optional("movement", &AutoRotation::movement);
}

void AutoRotation::OnFrame() {
    // Scaling by the frame's length makes the speed independent of the frame rate: 180 degrees a
    // second is 3 degrees in 1/60 s.
    Owner().SetLocalEuler(Owner().LocalEuler() + movement * m_fASpeed * engine::Time().Delta());
}

void BackgroundMove::Describe(engine::Schema<BackgroundMove>& schema) {
    schema.Optional("rotateValue", &BackgroundMove::rotateValue).Optional("deviation", &BackgroundMove::deviation);
}

void BackgroundMove::OnFirstFrame() {
    originalRotatValue = Owner().LocalEuler();
    mainCamera = engine::FindComponent<engine::Camera>();
    originalCameraPos = mainCamera->Owner().Position();
}

void BackgroundMove::OnPhysicsStep() {
    constexpr float kDegreesPerUnit = 3;
    const float diff = mainCamera->Owner().Position().x - originalCameraPos.x;
    // With the default limits a shift of 4 turns 12 degrees, one of 15 is capped at 30, and one of
    // 0.1 gives none.
    const float turn = std::abs(diff) < deviation ? 0 : kDegreesPerUnit * glm::clamp(diff, -rotateValue, rotateValue);
    Owner().SetLocalEuler(originalRotatValue + engine::kUp * turn);
}

}  // namespace torvi
