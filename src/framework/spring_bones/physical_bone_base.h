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
    /// The bone's own position and rotation as the last update found them, before it turned the bone.
    engine::Vec3 prevPosition;
    engine::Quat prevRotation;
    /// The rotation that the bone was last turned to.
    engine::Quat tRot;
    /// The end point after the last step, and after the one before.
    engine::Vec3 bonePos;
    engine::Vec3 prevBPos;
    /// The end point before the step in progress, which becomes `prevBPos` when the step is done.
    engine::Vec3 tmpBPos;
    /// The end point as the last update found it, before its steps.
    engine::Vec3 prevBPos2;
    /// The end point of the rest pose, which the spring pulls toward: where the set-up found it, then where it is at
    /// the present step's position and turn of the bone.
    engine::Vec3 oriPos;
    /// The end point that the bone points at now: the last step's, or one between the last two steps.
    engine::Vec3 pBPos;
    /// The share of its speed that the end point keeps from one step to the next, after the energy decay and the air
    /// friction, worked out once in each update; and the chain's energy decay that it was worked out from.
    float energeValue = 1;
    float prevEnergeDecay = 1;
    /// The bone's local pose at the set-up. Only the rotation is put back before each turn: nothing moves a bone but
    /// its parent.
    engine::Quat oriRotation;
    engine::Vec3 oriPosition;
    /// The last collider that pushed the end point in its last step, and how many did; none and 0 when it was clear.
    engine::Ref<PhysicalBoneCollider> contactCollider;
    int contactColliderCount = 0;

private:
    engine::Vec3 RestDirection() const;
    void Step(const Conditions& conditions, engine::Vec3 pivot, engine::Vec3 rest, int steps);
    void Collide(const Conditions& conditions, int steps);
    void PointAt();

    /// The end point less the bone's position at the set-up, in the world.
    engine::Vec3 oriVec;
    /// The direction of the end point in the bone's own space, which the spring keeps to.
    engine::Vec3 restLocal_;
};

}  // namespace torvi
