#pragma once

#include <string_view>
#include <vector>

#include "framework/spring_bones/physical_bone_base.h"

namespace torvi {

/// The axis along which the bones of a chain point.
enum class AxisEnum { x, xReverse, y, yReverse, z, zReverse };

/// Sits on the root of a chain of bones, such as a plait, and lets it swing. A `PhysicalBoneManager` drives it.
class PhysicalBone : public engine::Component {
public:
    static constexpr int MAX_BONE_COUNT = 500;

    using Colliders = std::vector<engine::Ref<PhysicalBoneCollider>>;

    static void Describe(engine::Schema<PhysicalBone>& schema);

    /// Once: makes a node for every bone that has children, in their present pose as the rest pose.
    void Initialize();
    int boneCount() const { return static_cast<int>(softBones.size()); }

    /// False for a null attribute or an unknown name.
    bool setBoneAttribute(std::string_view boneName, std::shared_ptr<BoneAttribute> attribute);
    std::shared_ptr<BoneAttribute> getBoneAttribute(std::string_view boneName);
    void addLocalCollider(engine::Ref<PhysicalBoneCollider> collider) { localColliders.push_back(std::move(collider)); }
    void removeLocalCollider(const engine::Ref<PhysicalBoneCollider>& collider);

    /// For the manager: a frame in which steps are due, and one in which none is. `share` is the part of a step that
    /// has not been simulated yet.
    void Update(engine::Vec3 force, const Colliders& globalColliders, int steps, engine::Vec3 managerPosition, float dt,
                float share);
    void UpdateInBetween(engine::Vec3 managerPosition, float share);

    std::vector<PhysicalBoneBase> softBones;
    /// The bone of each node, by which the nodes are found by name.
    std::vector<engine::Ref<engine::Object>> boneTransform;
    /// The bones' positions after the last smoothing, which tell how far the chain has moved since.
    std::vector<engine::Vec3> prevBonePos;
    /// The depth of the deepest node; 0 before the set-up.
    int maxDeep = 0;

    engine::Vec3 globalVelocityScale{1};
    float gravity = 9.8f;
    float mass = 1;
    float energyDecay = 0.99f;
    float stiffness = 10;
    float airFriction = 5;
    float radius = 0.1f;
    float radiusScale = 1;
    /// Shows the bones between their last two steps, which hides the steps' uneven fall on the frames.
    bool smoothTweening = true;
    /// Keeps that smoothing from trailing behind a chain that moves fast.
    bool highStiffnessTweenFix = false;
    bool rotationLimit = false;
    float maxRotationAngle = 180;
    /// In the chain's own space.
    engine::Vec3 rotationAxis{0};
    AxisEnum boneAxis = AxisEnum::y;
    /// The unit vector of `boneAxis`, as it was when last turned into one.
    engine::Vec3 boneAxisValue{0, 1, 0};
    AxisEnum prevBoneAxis = AxisEnum::y;
    bool selfCollision = false;
    bool useGlobalColliders = true;
    bool colliderFriction = true;
    Colliders localColliders;

private:
    void OnFirstFrame() override { Initialize(); }

    int SetUp(engine::Object& bone, int depth);
    PhysicalBoneBase* NodeOf(std::string_view boneName);
    PhysicalBoneBase::Conditions ConditionsFor(const BoneAttribute& own, engine::Vec3 force, float dt) const;

    void TakeRunning(const Colliders& colliders);

    /// The first `colliderCount` act in this update; the entries after them are left from earlier ones, unread.
    std::vector<PhysicalBoneCollider*> acting_;
    int colliderCount = 0;
    /// The manager's position at the last step.
    engine::Vec3 globalPos{0};
};

/// Steps the chains that it is given, at a fixed rate, after everything else has moved.
class PhysicalBoneManager : public engine::Component {
public:
    static void Describe(engine::Schema<PhysicalBoneManager>& schema);

    void addBoneRoot(engine::Ref<PhysicalBone> chain) { boneRoots.push_back(std::move(chain)); }
    void removeBoneRoot(const engine::Ref<PhysicalBone>& chain);
    void addGlobalCollider(engine::Ref<PhysicalBoneCollider> collider) {
        globalColliders.push_back(std::move(collider));
    }
    void removeGlobalCollider(const engine::Ref<PhysicalBoneCollider>& collider);
    /// Of all running wind zones, at the manager's position.
    engine::Vec3 getWindZoneForce() const;

    std::vector<engine::Ref<PhysicalBone>> boneRoots;
    PhysicalBone::Colliders globalColliders;
    engine::Vec3 force{0};
    /// A random share of it is added in each frame.
    engine::Vec3 randomForce{0};
    bool receiveWind = true;
    float windZoneScale = 1;
    /// Steps a second. Nothing moves at 0.
    int solveRate = 60;

private:
    void OnLateFrame() override;

    /// Not simulated yet.
    float time = 0;
};

}  // namespace torvi
