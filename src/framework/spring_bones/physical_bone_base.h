#pragma once

#include <memory>
#include <span>

#include "engine/scene/object.h"

namespace torvi {

class PhysicalBoneCollider;

/// What one bone does otherwise than its chain.
struct BoneAttribute {
    /// The bone is not simulated.
    bool freezed = false;
    /// For `mass`, `stiffness` and `airFriction`.
    bool useIndividualAttribute = false;
    bool useIndividualVelocityScale = false;
    engine::Vec3 velocityScale{1};
    float mass = 1;
    float stiffness = 20;
    float airFriction = 5;
    bool useIndividualRadius = false;
    float radius = 0.1f;
    bool rotationLimit = false;
    engine::Vec3 rotationAxis{0};
    float maxRotationAngle = 180;
};

/// One simulated bone: its end point is a weight on a rigid arm, which a spring pulls back to the rest pose.
/// It is integrated by Verlet's method, in world space.
class PhysicalBoneBase {
public:
    /// What acts on the bone in one update.
    struct Conditions {
        float dt;
        engine::Vec3 force;
        float gravity;
        float energyDecay;
        float mass;
        float stiffness;
        float airFriction;
        engine::Vec3 velocityScale;
        float radius;
        /// The bone swings only about this axis, unless it is zero, and at most by this angle.
        engine::Vec3 rotationAxis;
        float maxRotationAngle;
        /// Where a bone of no length points.
        engine::Vec3 boneAxis;
        bool colliderFriction;
        std::span<PhysicalBoneCollider* const> colliders;
        /// Those that it collides with.
        std::span<const PhysicalBoneBase> otherBones;
    };

    PhysicalBoneBase(engine::Object& bone, engine::Vec3 endPoint, int depth, int index);

    /// Runs the steps, over which the bone's own movement since the last update is spread evenly, and turns the bone.
    void Simulate(const Conditions& conditions, int steps);
    /// Turns the bone to its pose at that share of the way from the last step but one to the last. `carried` moves the
    /// earlier pose along with its chain.
    void ShowBetweenSteps(float share, engine::Vec3 carried = engine::Vec3(0));

    engine::Ref<engine::Object> transform;
    std::shared_ptr<BoneAttribute> attribute = std::make_shared<BoneAttribute>();
    /// 1 for the root of the chain.
    int deep;
    int id;
    float bLength;
    /// The end point after the last step, and after the one before.
    engine::Vec3 bonePos;
    engine::Vec3 prevBPos;
    /// The bone's own position at the last update.
    engine::Vec3 prevPosition;

private:
    engine::Vec3 RestDirection() const;
    void Step(const Conditions& conditions, engine::Vec3 pivot, engine::Vec3 rest, int steps);
    void Collide(const Conditions& conditions, int steps);
    void PointAt(engine::Vec3 endPoint);

    engine::Quat oriRotation;
    /// The direction of the end point in the bone's own space.
    engine::Vec3 oriVec;
};

}  // namespace torvi
