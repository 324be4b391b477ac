#include "engine/physics/collider.h"

#include "engine/physics/geometry.h"
#include "engine/physics/physics_world.h"
#include "engine/scene/scene.h"

namespace engine {

Bounds Solid::GetBounds() const {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    const Vec3 reach = glm::abs(axes[0]) * core.x + glm::abs(axes[1]) * core.y + glm::abs(axes[2]) * core.z + radius;
    return {center - reach, center + reach};
}

void Collider::Describe(Schema<Collider>& schema) {
    schema.Optional("isTrigger", &Collider::isTrigger).Optional("center", &Collider::center);
}

Separation Collider::Measure(const Solid& solid) const {
    return geometry::Measure(solid, GetSolid());
}

Vec3 Collider::ClosestPoint(Vec3 point) const {
    const Separation separation = Measure({.center = point});
    return separation.distance > 0 ? separation.point : point;
}

std::optional<RayHit> Collider::Raycast(const Ray& ray, float maxDistance) {
    if (!IsRunning()) return std::nullopt;
    // Only the stretch near the shape is cast, since the cast's error grows with its length.
    const Ray unit{ray.origin, Normalized(ray.direction)};
    const auto stretch = geometry::Clip(unit, maxDistance, GetBounds());
    if (!stretch) return std::nullopt;
    const auto met = Cast(unit.At(stretch->first), unit.At(stretch->second));
    if (!met) return std::nullopt;
    const float distance = Lerp(stretch->first, stretch->second, met->first);
    return RayHit{this, unit.At(distance), met->second, distance};
}

std::optional<std::pair<float, Vec3>> Collider::Cast(Vec3 from, Vec3 to) const {
    return geometry::Cast(from, to, GetSolid());
}

void Collider::OnEnable() {
    ++activation_;
    Shared<PhysicsWorld>().Add(*this);
}

void Collider::OnDisable() {
    visitors_.clear();
    Shared<PhysicsWorld>().Remove(*this);
}

void BoxCollider::Describe(Schema<BoxCollider>& schema) {
    schema.Extends<Collider>().Optional("size", &BoxCollider::size);
}

Solid BoxCollider::GetSolid() const {
    return {Owner().ToWorld(center), Owner().Rotation(), glm::abs(size * Owner().WorldScale()) * 0.5f};
}

void SphereCollider::Describe(Schema<SphereCollider>& schema) {
    schema.Extends<Collider>().Optional("radius", &SphereCollider::radius);
}

Solid SphereCollider::GetSolid() const {
    const Vec3 scale = glm::abs(Owner().WorldScale());
    return {.center = Owner().ToWorld(center), .radius = radius * std::max({scale.x, scale.y, scale.z})};
}

void CapsuleCollider::Describe(Schema<CapsuleCollider>& schema) {
    schema.Extends<Collider>()
        .Optional("radius", &CapsuleCollider::radius)
        .Optional("height", &CapsuleCollider::height)
        .Optional("direction", &CapsuleCollider::direction)
        .Check(&CapsuleCollider::CheckDirection);
}

void CapsuleCollider::CheckDirection() const {
    if (direction < 0 || direction > 2) throw Error("a capsule's direction is 0, 1 or 2");
}

Solid CapsuleCollider::GetSolid() const {
    const Vec3 scale = glm::abs(Owner().WorldScale());
    Solid solid{Owner().ToWorld(center), Owner().Rotation()};
    solid.radius = radius * std::max(scale[(direction + 1) % 3], scale[(direction + 2) % 3]);
    solid.core[direction] = std::max(height * scale[direction] / 2 - solid.radius, 0.0f);
    return solid;
}

}  // namespace engine
