#include "engine/physics/physics_world.h"

#include "engine/physics/geometry.h"
#include "engine/physics/rigid_body.h"

namespace engine {
namespace {

void Tell(const Ref<Collider>& collider, const Ref<Collider>& other, bool entered) {
    if (!collider || !other) return;
    const Ref<TriggerListener> listener = collider->GetInParents<TriggerListener>();
    if (listener)
        collider->Guarded([&] { entered ? listener->OnTriggerEnter(other) : listener->OnTriggerExit(other); });
}

}  // namespace

std::optional<RayHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, LayerMask layers) {
    std::optional<RayHit> nearest;
    colliders_.ForEach([&](Collider& collider) {
        if (!layers.Contains(collider.Owner().GetLayer())) return;
        const std::optional<RayHit> hit = collider.Raycast(ray, maxDistance);
        if (hit && (!nearest || hit->distance < nearest->distance)) nearest = hit;
    });
    return nearest;
}

void PhysicsWorld::OnPhysicsStep() {
    bodies_.ForEach([](RigidBody& body) { body.Simulate(); });

    triggers_.clear();
    colliders_.ForEach([this](Collider& collider) {
        if (collider.isTrigger) triggers_.push_back(&collider);
    });
    if (triggers_.empty()) return;
    solids_.clear();
    colliders_.ForEach([this](Collider& collider) {
        if (!collider.isTrigger) solids_.emplace_back(&collider, collider.GetSolid());
    });

    // Listeners may switch and destroy anything, so they are called only when every overlap is known.
    for (Collider* trigger : triggers_) FindCrossings(*trigger);
    for (const auto& [trigger, visitor, entered] : crossings_) {
        Tell(trigger, visitor, entered);
        Tell(visitor, trigger, entered);
    }
    crossings_.clear();
}

void PhysicsWorld::FindCrossings(Collider& trigger) {
    std::vector<Collider::Visitor>& visitors = trigger.visitors_;
    std::erase_if(visitors, [](const Collider::Visitor& visitor) {
        return !visitor.collider || !visitor.collider->IsRunning() ||
               visitor.collider->activation_ != visitor.activation;
    });

    const Solid volume = trigger.GetSolid();
    const Bounds bounds = volume.GetBounds();
    for (const auto& [collider, solid] : solids_) {
        const bool inside = geometry::Touch(bounds, solid.GetBounds()) && collider->Measure(volume).distance <= 0;
        const auto known =
            std::ranges::find(visitors, collider, [](const auto& entry) { return entry.collider.Get(); });
        if (inside == (known != visitors.end())) continue;
        if (inside) {
            visitors.push_back({collider, collider->activation_});
        } else {
            visitors.erase(known);
        }
        crossings_.push_back({&trigger, collider, inside});
    }
}

}  // namespace engine
