/*
 * Keeps spring bones out of an obstacle. `Refresh` takes a snapshot of the object's collider,
 * bounds, scale and position, and `PushOut` measures a ball against that snapshot, so a refresh
 * has to come first.
 */
#include "framework/spring_bones/physical_bone_collider.h"

#include "engine/physics/collider.h"
#include "engine/scene/scene.h"

namespace torvi {

void PhysicalBoneCollider::Describe(engine::Schema<PhysicalBoneCollider>& schema) {
    schema.Optional("radius", &PhysicalBoneCollider::radius)
        .Optional("Offset", &PhysicalBoneCollider::Offset)
        .Optional("friction", &PhysicalBoneCollider::friction);
}

void PhysicalBoneCollider::Refresh() {
    collider = Get<engine::Collider>();
    sphCollider = collider.As<engine::SphereCollider>();
    capCollider = collider.As<engine::CapsuleCollider>();
    terCollider = collider.As<engine::TerrainCollider>();
    boxCollider = collider.As<engine::BoxCollider>();
    colliderType = sphCollider   ? ColliderTypes::Sphere
                   : capCollider ? ColliderTypes::Capsule
                   : boxCollider ? ColliderTypes::Box
                   : terCollider ? ColliderTypes::Terrain
                                 : ColliderTypes::Sphere;
    const engine::Bounds box = collider ? collider->GetBounds() : engine::Bounds{};
    halfSize = box.Size() * 0.5f;
    middle_ = box.Center();
    prevScale = std::exchange(scale, Owner().WorldScale());
    // Only the x scale counts, and its sign is dropped: a radius of 0.1 on an object scaled by -2
    // becomes 0.2.
    PERadius = radius * std::abs(scale.x);
    prevPosition = std::exchange(position, Owner().ToWorld(Offset));
    // The first refresh has no earlier place to compare with. Without this, `Movement` would
    // report the whole way from the origin as one move.
    if (!std::exchange(placed_, true)) {
        prevPosition = position;
        prevScale = scale;
    }
}

engine::Vec3 PhysicalBoneCollider::PushOut(engine::Vec3 center, float ballRadius) const {
    if (collider) {
        // Ground reaches past its box, under its edge.
        const engine::Vec3 outside = glm::max(glm::abs(center - middle_) - halfSize, engine::Vec3(0));
        // With a half size of 1 and a centre 1.6 from the middle along one axis, 0.6 lies outside,
        // so a ball of 0.5 is clear.
        if (!terCollider && glm::length(outside) > ballRadius) return engine::Vec3(0);
        const engine::Separation gap = collider->Measure({.center = center, .radius = ballRadius});
        // A negative distance is an overlap: -0.2 gives a shift of 0.2 along the normal, a
        // positive one gives none.
        return gap.normal * std::max(-gap.distance, 0.0f);
    }
    const float depth = PERadius + ballRadius - glm::distance(center, position);
    return engine::Normalized(center - position) * std::max(depth, 0.0f);
}

}  // namespace torvi
