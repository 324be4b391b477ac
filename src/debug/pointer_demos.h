#pragma once

#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"

namespace engine {
class Collider;
class Gizmos;
}  // namespace engine

namespace torvi {

/// Lets the pointer grab a body, drag it over a plane and throw it. Its own object carries the rigid body.
class BearControl : public engine::Component, public engine::CollisionListener {
public:
    static void Describe(engine::Schema<BearControl>& schema);

    /// Goes back to the start scene.
    void ButtonDown();

    engine::Ref<engine::Collider> bearCollider;
    engine::Ref<engine::Collider> planeCollider;
    engine::Ref<engine::Collider> terrianCollider;
    float g = -5;
    /// The distance that it covers in each physics step.
    engine::Vec3 v{0};
    /// It is grabbed.
    bool cached = false;

private:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    void OnCollisionEnter(const engine::Ref<engine::Collider>&) override { v = engine::Vec3(0); }
    void OnCollisionStay(const engine::Ref<engine::Collider>&) override { v = engine::Vec3(0); }

    engine::Vec3 prevPos{0};
};

/// Lets the pointer drag a rope's end along a plane.
class RopeController : public engine::Component {
public:
    static void Describe(engine::Schema<RopeController>& schema);

    engine::Ref<engine::Collider> ropeCollider;
    engine::Ref<engine::Collider> planeCollider;
    /// It is grabbed.
    bool cached = false;

private:
    void OnCreate() override;
    void OnFrame() override;
    void OnDrawGizmos(engine::Gizmos& gizmos);

    engine::Ray mouseRay;
    /// Where the pointer met the plane in this frame and the last; zero for nowhere.
    engine::Vec3 pos{0};
    engine::Vec3 prevPos{0};
};

}  // namespace torvi
