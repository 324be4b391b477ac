#pragma once

#include <array>

#include "engine/scene/object.h"

namespace engine {
class Animator;
class RigidBody;
}  // namespace engine

namespace torvi {

/// Walks a body by the input axes and takes a wind along, which Q and E turn. Space jumps; 1 and 2 play actions.
class BodyController : public engine::Component {
public:
    static void Describe(engine::Schema<BodyController>& schema);

    /// Goes back to the start scene.
    void ButtonDown();

    engine::Ref<engine::Object> windObj;
    float MoveSpeed = 5;
    /// Its last step.
    engine::Vec3 velocity{0};

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    void ReadKeys();
    void Walk(engine::Vec2 push, float speed);

    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::RigidBody> rig;
};

/// Walks in the four directions of the world by WASD or the arrows.
class Test : public engine::Component {
public:
    static constexpr int UP = 0, RIGHT = 1, DOWN = 2, LEFT = 3;

    static void Describe(engine::Schema<Test>& schema);

    int State = UP;
    int oldState = UP;
    float speed = 2;
    float animSpeed = 1;

private:
    void OnFrame() override;
    void OnPhysicsStep() override;
    void StepTowards(int direction);

    bool isUP = false;
    bool isDown = false;
    bool isLeft = false;
    bool isRight = false;
};

/// Turns a shooter until its left side faces a target.
class test : public engine::Component {
public:
    static void Describe(engine::Schema<test>& schema);

    engine::Ref<engine::Object> target;
    engine::Ref<engine::Object> shooter;

private:
    void OnFrame() override;
};

/// A camera that trails an object from a fixed side of the world. It drops the frame rate to 10, to show its smoothing.
class Demo02Camera : public engine::Component {
public:
    static void Describe(engine::Schema<Demo02Camera>& schema);

    engine::Ref<engine::Object> follow;
    float followHeight = 1.3f;
    float distanceAway = 5;
    float distanceUp = 2;
    float smooth = 1;
    /// It stands on the side of positive z.
    bool Inverse = false;
    /// Where it heads for, the point above `follow` that it looks at, and the side that it keeps to.
    engine::Vec3 targetPosition{0};
    engine::Vec3 followPosition{0};
    engine::Vec3 forward = engine::kForward;

    // Nothing reads these.
    float rotateSpeed = 2;
    float cameraRot = 0;
    float cameraPitch = 0;
    float rotSpeed = 0;
    std::array<float, 4> distanseArray{0.8f, 0.6f, 0.4f, 0.2f};

private:
    void OnFirstFrame() override;
    void OnLateFrame() override;
};

/// Remembers the role that last ran to it.
class RolePoint : public engine::Component {
public:
    void setCurrentRunningRole(const engine::Ref<engine::Object>& trans) { runningRole = oldRole = trans; }

    engine::Ref<engine::Object> runningRole;
    engine::Ref<engine::Object> oldRole;
};

/// A marker without behaviour.
class RoleTouch : public engine::Component {};

/// A marker without behaviour.
class Demo : public engine::Component {
public:
    static void Describe(engine::Schema<Demo>& schema);

    engine::Ref<engine::Object> testObj;
};

}  // namespace torvi
