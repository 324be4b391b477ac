#pragma once

#include <vector>

#include "engine/physics/collider.h"

namespace engine {

/// For a component on a rigid body's object that wants to hear when the body touches something.
class CollisionListener {
public:
    virtual void OnCollisionEnter(const Ref<Collider>& other) = 0;
    /// In every later physics step while they touch.
    virtual void OnCollisionStay(const Ref<Collider>&) {}

protected:
    ~CollisionListener() = default;
};

/// Moves its object by a velocity, under gravity. The first collider on or under it stops at other solid colliders
/// and slides along them. It neither turns nor bounces, and pushes nothing.
class RigidBody : public Component {
public:
    static void Describe(Schema<RigidBody>& schema);

    Vec3 velocity{0};
    bool useGravity = true;

private:
    friend class PhysicsWorld;

    void OnEnable() override;
    void OnDisable() override;
    void Simulate();
    bool StopAt(const Collider& own, const Collider& obstacle);

    std::vector<Ref<Collider>> touching_;
    std::vector<Ref<Collider>> touchedBefore_;
};

}  // namespace engine
