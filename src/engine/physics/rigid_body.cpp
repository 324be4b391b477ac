#include "engine/physics/rigid_body.h"

#include "engine/physics/geometry.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"

namespace engine {

void RigidBody::Describe(Schema<RigidBody>& schema) {
    schema.Optional("velocity", &RigidBody::velocity).Optional("useGravity", &RigidBody::useGravity);
}

void RigidBody::OnEnable() {
    Physics().bodies_.Add(this);
}

void RigidBody::OnDisable() {
    Physics().bodies_.Remove(this);
    touching_.clear();
}

void RigidBody::Simulate() {
    constexpr float kStep = Clock::kPhysicsStep;
    const Vec3 pull = useGravity ? Physics().gravity * kStep : Vec3(0);
    Owner().Translate((velocity + pull * 0.5f) * kStep);
    velocity += pull;

    touchedBefore_.swap(touching_);
    touching_.clear();
    const Ref<Collider> own = GetInChildren<Collider>();
    if (!own || !own->IsRunning() || own->isTrigger) return;
    Physics().colliders_.ForEach([&](Collider& other) {
        if (!other.isTrigger && !other.Owner().IsUnder(Owner()) && StopAt(*own, other)) touching_.emplace_back(&other);
    });

    const Ref<CollisionListener> listener = Get<CollisionListener>();
    for (std::size_t i = 0; listener && i < touching_.size(); ++i) {
        const Ref<Collider> other = touching_[i];
        std::ranges::count(touchedBefore_, other) ? listener->OnCollisionStay(other)
                                                  : listener->OnCollisionEnter(other);
    }
}

bool RigidBody::StopAt(const Collider& own, const Collider& obstacle) {
    const Solid solid = own.GetSolid();
    if (!geometry::Touch(solid.GetBounds(), obstacle.GetBounds())) return false;
    const Separation separation = obstacle.Measure(solid);
    if (separation.distance > 0) return false;

    Owner().Translate(separation.normal * -separation.distance);
    velocity -= separation.normal * std::min(glm::dot(velocity, separation.normal), 0.0f);
    return true;
}

}  // namespace engine
