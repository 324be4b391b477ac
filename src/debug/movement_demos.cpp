/*
 * Moves and turns objects by the keys, aims a shooter at a target and lets a camera trail an
 * object. BodyController reads its input and walks within one frame, while Test records the held
 * keys in its frame and walks by them in the physics step. The camera moves in the late part of a
 * frame. References that a component needs are tested before use, and a missing one mostly means
 * that it does nothing.
 */
#include "debug/movement_demos.h"

#include "engine/animation/animator.h"
#include "engine/input/input.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/scene.h"
#include "engine/scene/scenes.h"

namespace torvi {
namespace {

using engine::Key;

const engine::Input& Keys() {
    return engine::Shared<engine::Input>();
}

}  // namespace

void BodyController::Describe(engine::Schema<BodyController>& schema) {
    schema.Optional("windObj", &BodyController::windObj)
        .Optional("MoveSpeed", &BodyController::MoveSpeed)
        .Operation("ButtonDown", &BodyController::ButtonDown);
}

void BodyController::ButtonDown() {
    engine::Shared<engine::Scenes>().Load(0);
}

void BodyController::OnFirstFrame() {
    animator = Get<engine::Animator>();
    rig = Get<engine::RigidBody>();
}

void BodyController::OnFrame() {
    constexpr float kLeastSpeed = 0.1f;
    // Without any one of the three nothing runs, not even the keys that turn the wind.
    if (!animator || !rig || !windObj) return;
    ReadKeys();
    const engine::Vec2 push{Keys().Axis("Horizontal"), Keys().Axis("Vertical")};
    // A diagonal push of (1, 1) has a length of 1.41 and is capped at 1, so it is no faster than a
    // straight one. A half push of 0.5 stays 0.5.
    const float speed = std::min(glm::length(push), 1.0f);
    animator->SetFloat("Speed", speed);
    // The least speed also keeps a zero push away from LookRotation, which needs a direction.
    if (speed > kLeastSpeed) Walk(push, speed);
}

void BodyController::ReadKeys() {
    animator->SetBool("Jump", Keys().IsHeld(Key::Space) || Keys().IsHeld(Key::PadY));
    if (Keys().WentDown(Key::Digit1)) animator->SetInteger("Action", 1);
    if (Keys().WentDown(Key::Digit2)) animator->SetInteger("Action", 2);
    if (Keys().IsHeld(Key::Q)) windObj->Rotate(engine::kUp);
    if (Keys().IsHeld(Key::E)) windObj->Rotate(-engine::kUp);
    // This follows the digit keys, so a 1 or 2 pressed while a tagged state runs is set back in
    // the same frame and doesn't start another action.
    if (animator->CurrentState().tag == "spActions") animator->SetInteger("Action", 0);
}

void BodyController::Walk(engine::Vec2 push, float speed) {
    constexpr float kTurnRate = 10;
    const float seconds = engine::Time().Delta();
    rig->useGravity = true;
    const engine::Quat heading = engine::LookRotation({push.x, 0, push.y});
    Owner().SetRotation(engine::Lerp(Owner().Rotation(), heading, seconds * kTurnRate));
    // The step follows the body's own forward after the turn, so a change of heading is walked as
    // a curve. At full push, a MoveSpeed of 5 and a frame of 0.02 s, it is 0.1 long.
    velocity = Owner().Forward() * speed * MoveSpeed * seconds;
    Owner().Translate(velocity);
    // The wind takes the same step and so keeps its offset from the body.
    windObj->Translate(velocity);
}

void Test::Describe(engine::Schema<Test>& schema) {
    schema.Optional("speed", &Test::speed).Optional("animSpeed", &Test::animSpeed);
}

void Test::OnFrame() {
    isUP = Keys().IsHeld(Key::W) || Keys().IsHeld(Key::Up);
    isDown = Keys().IsHeld(Key::S) || Keys().IsHeld(Key::Down);
    isLeft = Keys().IsHeld(Key::A) || Keys().IsHeld(Key::Left);
    isRight = Keys().IsHeld(Key::D) || Keys().IsHeld(Key::Right);
}

// The animator only shows the walk: without one the walker still moves.
void Test::OnPhysicsStep() {
    // Up wins over down, and left over right. With a key of both axes held, two steps are taken,
    // and the walker ends up facing left or right.
    if (isUP || isDown) StepTowards(isUP ? UP : DOWN);
    if (isLeft || isRight) StepTowards(isLeft ? LEFT : RIGHT);
    const auto animator = Get<engine::Animator>();
    if (animator && !(isUP || isDown || isLeft || isRight)) animator->SetBool("IsWalking", false);
}

void Test::StepTowards(int direction) {
    if (const auto animator = Get<engine::Animator>()) {
        animator->SetBool("IsWalking", true);
        animator->SetFloat("AnimSpeed", animSpeed);
    }
    // The order has to match the values of UP, RIGHT, DOWN and LEFT, which index it.
    constexpr engine::Vec3 kDirections[] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}};
    // The turn is relative, so State must tell the current facing. From UP to LEFT it is 3 * 90 =
    // 270 degrees, the same as a quarter turn back; an unchanged direction gives 0.
    Owner().Rotate(engine::kUp * (static_cast<float>(direction - State) * 90));
    Owner().Translate(kDirections[direction] * engine::Time().Delta() * speed);
    oldState = std::exchange(State, direction);
}

void test::Describe(engine::Schema<test>& schema) {
    schema.Optional("target", &test::target).Optional("shooter", &test::shooter);
}

void test::OnFrame() {
    if (!target || !shooter) return;
    // Dropping the height leaves a level direction, to suit a turn about the up axis: (3, 4, 0)
    // becomes (3, 0, 0).
    const engine::Vec3 level = (target->Position() - shooter->Position()) * engine::Vec3(1, 0, 1);
    shooter->RotateAround(shooter->Position(), engine::kUp, engine::AngleBetween(-shooter->Right(), level));
}

void Demo02Camera::Describe(engine::Schema<Demo02Camera>& schema) {
    schema.Optional("follow", &Demo02Camera::follow)
        .Optional("followHeight", &Demo02Camera::followHeight)
        .Optional("distanceAway", &Demo02Camera::distanceAway)
        .Optional("distanceUp", &Demo02Camera::distanceUp)
        .Optional("smooth", &Demo02Camera::smooth)
        .Optional("Inverse", &Demo02Camera::Inverse)
        .Optional("rotateSpeed", &Demo02Camera::rotateSpeed);
}

void Demo02Camera::OnFirstFrame() {
    constexpr int kFrameRate = 10;
    followPosition = engine::Vec3(0);
    forward = engine::kForward;
    engine::Time().SetTargetFrameRate(kFrameRate);
}

void Demo02Camera::OnLateFrame() {
    if (!follow) return;
    followPosition.y = followHeight;
    // With the defaults and the followed object at the origin this is (0, 2, -5), or (0, 2, 5)
    // with Inverse. The object's own rotation plays no part.
    targetPosition = follow->Position() + engine::kUp * distanceUp + (Inverse ? forward : -forward) * distanceAway;
    // The share is of the distance left: at 0.1 s a frame and a smooth of 1, a tenth of it is
    // covered, so the camera slows down as it gets near.
    Owner().SetPosition(engine::Lerp(Owner().Position(), targetPosition, engine::Time().Delta() * smooth));
    Owner().LookAt(follow->Position() + followPosition);
}

void Demo::Describe(engine::Schema<Demo>& schema) {
    schema.Optional("testObj", &Demo::testObj);
}

}  // namespace torvi
