/*
 * Drags objects by casting the pointer's ray against colliders: one collider tells whether the
 * object is grabbed, another where it is dragged to. BearControl decides on the grab in its frame
 * and moves the body in the physics step, with the body's useGravity carrying the decision between
 * them. RopeController does both in its frame.
 */
#include "debug/pointer_demos.h"

#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/render/gizmos.h"
#include "engine/scene/scene.h"
#include "engine/scene/scenes.h"

namespace torvi {
namespace {

const engine::Pointer& Pointer() {
    return engine::Shared<engine::Input>().PrimaryPointer();
}

/// Where the pointer's ray through the main camera meets a collider.
std::optional<engine::Vec3> PointerOn(const engine::Ref<engine::Collider>& collider) {
    constexpr float kReach = 100;
    const engine::Ref<engine::Camera> camera = engine::Camera::Main();
    // A missing camera or collider counts as a miss, so callers may pass an unset reference.
    if (!camera || !collider) return std::nullopt;
    const std::optional<engine::RayHit> hit = collider->Raycast(camera->ScreenRay(Pointer().position), kReach);
    return hit ? std::optional(hit->point) : std::nullopt;
}

}  // namespace

void BearControl::Describe(engine::Schema<BearControl>& schema) {
    schema.Optional("bearCollider", &BearControl::bearCollider)
        .Optional("planeCollider", &BearControl::planeCollider)
        .Optional("terrianCollider", &BearControl::terrianCollider)
        .Optional("g", &BearControl::g)
        .Operation("ButtonDown", &BearControl::ButtonDown);
}

void BearControl::ButtonDown() {
    engine::Shared<engine::Scenes>().Load(0);
}

void BearControl::OnFirstFrame() {
    if (bearCollider) prevPos = bearCollider->Owner().Position();
}

void BearControl::OnFrame() {
    const auto body = Get<engine::RigidBody>();
    const bool grabbing = Pointer().held && PointerOn(bearCollider);
    // While the pointer is held but has slipped off the body, the last state stands, so a quick
    // drag doesn't lose it. Letting go ends the grab.
    if (!body || !(grabbing || Pointer().wentUp)) return;
    cached = grabbing;
    body->useGravity = !grabbing;
}

void BearControl::OnPhysicsStep() {
    constexpr float kLowestHeight = -0.04f;
    const auto body = Get<engine::RigidBody>();
    if (!body || !bearCollider) return;
    engine::Object& bear = bearCollider->Owner();
    if (body->useGravity) {
        // The last drag step's distance is repeated in each physics step, which makes the throw.
        bear.Translate(v);
    } else if (const std::optional<engine::Vec3> hit = PointerOn(planeCollider)) {
        bear.SetPosition({hit->x, std::max(hit->y, kLowestHeight), hit->z});
        // Measured after the height is clamped, so v is the distance really moved: from x = 2 to x
        // = 2.3 it is 0.3 a step.
        v = bear.Position() - prevPos;
    } else {
        // Off the plane the body stays put and loses its speed, so letting go there throws
        // nothing.
        v = engine::Vec3(0);
    }
    prevPos = bear.Position();
}

void RopeController::Describe(engine::Schema<RopeController>& schema) {
    schema.Optional("ropeCollider", &RopeController::ropeCollider)
        .Optional("planeCollider", &RopeController::planeCollider);
}

void RopeController::OnCreate() {
    engine::Shared<engine::Gizmos>().AddSource(this, {this, &RopeController::OnDrawGizmos});
}

void RopeController::OnFrame() {
    if (const auto camera = engine::Camera::Main()) mouseRay = camera->ScreenRay(Pointer().position);
    if (Pointer().held && PointerOn(ropeCollider)) cached = true;
    if (Pointer().wentUp) {
        cached = false;
        // Zero marks that there is no earlier point, so the next grab doesn't jump from where the
        // last one ended.
        pos = prevPos = engine::Vec3(0);
    }
    const std::optional<engine::Vec3> hit = cached ? PointerOn(planeCollider) : std::nullopt;
    if (!hit) return;
    prevPos = std::exchange(pos, *hit);
    // The first hit of a grab only sets the starting point. After that the end moves by the
    // difference, so it keeps its offset from the pointer.
    if (!engine::NearlyEqual(prevPos, engine::Vec3(0))) Owner().Translate(pos - prevPos);
}

void RopeController::OnDrawGizmos(engine::Gizmos& gizmos) {
    if (const auto camera = engine::Camera::Main()) gizmos.Line(camera->Owner().Position(), pos, {1, 0, 0, 1});
}

}  // namespace torvi
