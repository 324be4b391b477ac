#pragma once

#include "engine/scene/object.h"

namespace engine {
class Camera;
class Widget;
}  // namespace engine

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

/// Keeps its object across scene loads.
class MarkAsDontDestroyOnLoad : public engine::Component {
public:
    static engine::Ref<MarkAsDontDestroyOnLoad> Instance();

private:
    void OnFirstFrame() override { Owner().KeepAcrossScenes(); }
};

/// Names the widget that a touch area belongs to. It has no behaviour.
class BoxColliderAutoSize : public engine::Component {
public:
    static void Describe(engine::Schema<BoxColliderAutoSize>& schema);
    void ReSize() {}

    engine::Ref<engine::Widget> Target;
};

/// Notes, for whoever edits a scene, which object replaces which. It has no behaviour.
class AutoExchangeScripts : public engine::Component {
public:
    static void Describe(engine::Schema<AutoExchangeScripts>& schema);

    engine::Ref<engine::Object> originalObj;
    engine::Ref<engine::Object> targetObj;
    bool a = false;
    float b = 0;
    int c = 0;
};

/// The limits that an editor would offer for a field.
struct MinMaxRangeAttribute {
    float minLimit;
    float maxLimit;
};

}  // namespace torvi
