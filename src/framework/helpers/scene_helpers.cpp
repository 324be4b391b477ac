/*
 * Drives small scene components: an invisible wall, a spin and a camera-led backdrop, along with
 * some that only register fields. The wall and the backdrop work in the physics step, the spin in
 * the frame update. The backdrop notes its starting angles and the camera on the first frame, and
 * its later steps depend on both.
 */
#include "framework/helpers/scene_helpers.h"

#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/widget.h"
#include "framework/helpers/singleton.h"

namespace torvi {

void AirWall::Describe(engine::Schema<AirWall>& schema) {
    schema.Required("m_player", &AirWall::m_player).Optional("m_triggerValue", &AirWall::m_triggerValue);
}

void AirWall::OnPhysicsStep() {
    // Undoes whatever speed the body has gained since the last step.
    m_player->Get<engine::RigidBody>()->velocity = engine::Vec3(0);
    // Projecting on the forward axis ignores movement along the wall, and the absolute value
    // treats both sides alike. Both positions are local, so the two objects need the same parent
    // space.
    const float gap = std::abs(glm::dot(Owner().Forward(), Owner().LocalPosition() - m_player->LocalPosition()));
    // With a trigger value of 1, a gap of 0.25 gives 0.75.
    if (gap <= m_triggerValue) m_flexible = m_triggerValue - gap;
}

void Attach::Describe(engine::Schema<Attach>& schema) {
    schema.Required("ropeEnd", &Attach::ropeEnd).Required("bear", &Attach::bear).Optional("offset", &Attach::offset);
}

void AutoRotation::Describe(engine::Schema<AutoRotation>& schema) {
    schema.Optional("m_fASpeed", &AutoRotation::m_fASpeed).Optional("movement", &AutoRotation::movement);
}

void AutoRotation::OnFrame() {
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
    const float turn = std::abs(diff) < deviation ? 0 : kDegreesPerUnit * glm::clamp(diff, -rotateValue, rotateValue);
    // Built from the starting angles each time, so that turns do not add up.
    Owner().SetLocalEuler(originalRotatValue + engine::kUp * turn);
}

engine::Ref<MarkAsDontDestroyOnLoad> MarkAsDontDestroyOnLoad::Instance() {
    // No template is passed, so when none is found in the loaded scenes the component goes on a
    // new, otherwise bare object.
    return SceneSingleton<MarkAsDontDestroyOnLoad>("GameClient");
}

void BoxColliderAutoSize::Describe(engine::Schema<BoxColliderAutoSize>& schema) {
    schema.Optional("Target", &BoxColliderAutoSize::Target);
}

void AutoExchangeScripts::Describe(engine::Schema<AutoExchangeScripts>& schema) {
    schema.Optional("originalObj", &AutoExchangeScripts::originalObj)
        .Optional("targetObj", &AutoExchangeScripts::targetObj)
        .Optional("a", &AutoExchangeScripts::a)
        .Optional("b", &AutoExchangeScripts::b)
        .Optional("c", &AutoExchangeScripts::c);
}

}  // namespace torvi
