#pragma once

#include "engine/scene/object.h"

namespace engine {
class Camera;
}

namespace torvi {

/// Keeps one object at an offset from another.
class Attach : public engine::Component {
public:
    static void Describe(engine::Schema<Attach>& schema);

    engine::Ref<engine::Object> ropeEnd;
    engine::Ref<engine::Object> bear;
    engine::Vec3 offset{0};

private:
    void OnLateFrame() override { bear->SetPosition(ropeEnd->Position() + offset); }
};

/// Spins its object.
class AutoRotation : public engine::Component {
public:
    static void Describe(engine::Schema<AutoRotation>& schema);

    /// In degrees a second.
    float m_fASpeed = 180;
    engine::Vec3 movement = engine::kUp;

private:
    void OnFrame() override;
};

/// Turns a backdrop as the camera moves sideways.
class BackgroundMove : public engine::Component {
public:
    static void Describe(engine::Schema<BackgroundMove>& schema);

    engine::Ref<engine::Camera> mainCamera;
    /// The camera's offset at which the turn stops growing, and the one below which there is none.
    float rotateValue = 10;
    float deviation = 0.2f;

private:
    void OnFirstFrame() override;
    void OnPhysicsStep() override;

    engine::Vec3 originalRotatValue{0};
    engine::Vec3 originalCameraPos{0};
};

}  // namespace torvi
