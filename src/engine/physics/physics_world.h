#pragma once

#include <optional>
#include <vector>

#include "engine/core/shared.h"
#include "engine/core/system.h"
#include "engine/physics/collider.h"
#include "engine/scene/active_set.h"

namespace engine {

class RigidBody;

/// Knows the running colliders. In each physics step it moves the rigid bodies and then reports trigger overlaps,
/// wherever the objects have been put since.
class PhysicsWorld : public System {
public:
    PhysicsWorld() : System(SystemOrder::Physics) {}

    /// The nearest collider, trigger or not, on one of the layers.
    std::optional<RayHit> Raycast(const Ray& ray, float maxDistance, LayerMask layers = LayerMask::All());

    Vec3 gravity{0, -9.81f, 0};

private:
    friend class Collider;
    friend class RigidBody;

    struct Crossing {
        Ref<Collider> trigger;
        Ref<Collider> visitor;
        bool entered;
    };

    void OnPhysicsStep() override;
    void Add(Collider& collider) { colliders_.Add(&collider); }
    void Remove(Collider& collider) { colliders_.Remove(&collider); }
    void FindCrossings(Collider& trigger);

    ActiveSet<Collider> colliders_;
    ActiveSet<RigidBody> bodies_;
    /// Scratch lists of one step, kept for their memory.
    std::vector<std::pair<Collider*, Solid>> solids_;
    std::vector<Collider*> triggers_;
    std::vector<Crossing> crossings_;
};

inline PhysicsWorld& Physics() {
    return Shared<PhysicsWorld>();
}

}  // namespace engine
