#pragma once

#include "engine/scene/object.h"

namespace engine {
class BoxCollider;
class CapsuleCollider;
class Collider;
class SphereCollider;
class TerrainCollider;
}  // namespace engine

namespace torvi {

/// A shape that spring bones stay out of: that of the engine collider on its object, or else a sphere.
class PhysicalBoneCollider : public engine::Component {
public:
    enum class ColliderTypes { Sphere, Capsule, Box, Terrain };

    static void Describe(engine::Schema<PhysicalBoneCollider>& schema);

    /// Looks at its shape and place anew, once in a frame.
    void Refresh();
    /// The shift that takes a ball out of the shape; zero when it is outside.
    engine::Vec3 PushOut(engine::Vec3 center, float ballRadius) const;
    /// How far it moved between the last two refreshes.
    engine::Vec3 Movement() const { return position - prevPosition; }

    engine::Ref<engine::Collider> collider;
    /// The engine collider by its kind, which decides `colliderType`.
    engine::Ref<engine::SphereCollider> sphCollider;
    engine::Ref<engine::CapsuleCollider> capCollider;
    engine::Ref<engine::TerrainCollider> terCollider;
    engine::Ref<engine::BoxCollider> boxCollider;
    ColliderTypes colliderType = ColliderTypes::Sphere;
    /// The sphere that serves when there is no engine collider.
    float radius = 0.1f;
    engine::Vec3 Offset{0};
    /// The share of a bone's sliding that one contact takes away.
    float friction = 0.3f;

private:
    /// The radius of the stand-in sphere, scaled as its object is at the last refresh.
    float PERadius = 0;
    /// Half the size of the box around the engine collider's shape at the last refresh, and that box's middle: a ball
    /// that lies wholly outside it is clear without a closer look. Zero without an engine collider.
    engine::Vec3 halfSize{0};
    engine::Vec3 middle_{0};
    engine::Vec3 position{0};
    engine::Vec3 prevPosition{0};
    /// The object's scale in the world at the last refresh, and at the one before.
    engine::Vec3 scale{1};
    engine::Vec3 prevScale{1};
    bool placed_ = false;
};

}  // namespace torvi
