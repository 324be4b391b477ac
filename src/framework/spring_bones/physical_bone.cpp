/*
 * Makes chains of bones swing at a fixed step rate, whatever the frame rate. The manager saves up
 * frame time and spends it in whole steps: a frame with steps due calls Update on each running
 * chain, any other frame calls UpdateInBetween. A chain flattens its bone tree into nodes, parents
 * before children, and gives each node the settings and colliders that apply to it. The lists
 * softBones, boneTransform and prevBonePos run in parallel, so one index must mean the same bone
 * in all three.
 */
#include "framework/spring_bones/physical_bone.h"

#include "engine/core/random.h"
#include "engine/scene/scene.h"
#include "framework/spring_bones/physical_bone_collider.h"
#include "framework/spring_bones/physical_bone_wind_zone.h"

namespace torvi {
namespace {

using engine::Vec3;

// In the order of AxisEnum, whose value is the index: yReverse is 3 and gives (0, -1, 0).
constexpr Vec3 kAxes[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};

// Takes out one entry at most, so something added twice has to be removed twice. An unknown entry
// is ignored.
template <class T>
void RemoveFirst(std::vector<engine::Ref<T>>& list, const engine::Ref<T>& entry) {
    if (const auto found = std::find(list.begin(), list.end(), entry); found != list.end()) list.erase(found);
}

void RefreshAll(const PhysicalBone::Colliders& colliders) {
    for (const auto& collider : colliders) {
        if (collider && collider->IsRunning()) collider->Refresh();
    }
}

// The attribute is used unchecked here, which is why setBoneAttribute turns null away.
bool IsSimulated(const PhysicalBoneBase& node) {
    return node.transform && !node.attribute->freezed;
}

}  // namespace

// Only settings are listed. The nodes come from Initialize, and boneAxisValue follows boneAxis in
// Update.
void PhysicalBone::Describe(engine::Schema<PhysicalBone>& schema) {
    schema.Optional("globalVelocityScale", &PhysicalBone::globalVelocityScale)
        .Optional("gravity", &PhysicalBone::gravity)
        .Optional("mass", &PhysicalBone::mass)
        .Optional("energyDecay", &PhysicalBone::energyDecay)
        .Optional("stiffness", &PhysicalBone::stiffness)
        .Optional("airFriction", &PhysicalBone::airFriction)
        .Optional("radius", &PhysicalBone::radius)
        .Optional("radiusScale", &PhysicalBone::radiusScale)
        .Optional("smoothTweening", &PhysicalBone::smoothTweening)
        .Optional("highStiffnessTweenFix", &PhysicalBone::highStiffnessTweenFix)
        .Optional("rotationLimit", &PhysicalBone::rotationLimit)
        .Optional("maxRotationAngle", &PhysicalBone::maxRotationAngle)
        .Optional("rotationAxis", &PhysicalBone::rotationAxis)
        .Optional("boneAxis", &PhysicalBone::boneAxis)
        .Optional("selfCollision", &PhysicalBone::selfCollision)
        .Optional("useGlobalColliders", &PhysicalBone::useGlobalColliders)
        .Optional("colliderFriction", &PhysicalBone::colliderFriction)
        .Optional("localColliders", &PhysicalBone::localColliders);
}

void PhysicalBone::Initialize() {
    // A depth above 0 marks the set-up as done. A root without children leaves it at 0, so a later
    // call tries again.
    if (maxDeep != 0) return;
    softBones.clear();
    boneTransform.clear();
    prevBonePos.clear();
    maxDeep = SetUp(Owner(), 0);
}

// Walks depth first and returns the depth of the deepest node below. For A with child B and
// grandchild C, A gets depth 1 and B depth 2; C has no children, so it gets no node and only marks
// where B ends.
int PhysicalBone::SetUp(engine::Object& bone, int depth) {
    const std::vector<engine::Ref<engine::Object>> children = bone.Children();
    if (children.empty()) return depth;
    // At the limit the bone and everything below it stay out of the simulation, while the nodes
    // made so far remain.
    if (boneCount() == MAX_BONE_COUNT) {
        engine::LogError("Warning: The bone count can't greater than {} :{}", MAX_BONE_COUNT, Owner().Name());
        return depth;
    }

    Vec3 sum(0);
    for (const auto& child : children) sum += child->Position();
    // The node points from its bone to the middle of the children. boneCount() is read before the
    // node is added, so it equals the node's index.
    softBones.emplace_back(bone, sum / static_cast<float>(children.size()), depth + 1, boneCount());
    boneTransform.emplace_back(&bone);
    prevBonePos.push_back(bone.Position());

    int deepest = 0;
    for (const auto& child : children) deepest = std::max(deepest, SetUp(*child, depth + 1));
    return deepest;
}

// Of two bones with the same name, the one met first in the depth-first order is found. The
// pointer leads into softBones and does not outlast a new set-up.
PhysicalBoneBase* PhysicalBone::NodeOf(std::string_view boneName) {
    for (std::size_t i = 0; i < boneTransform.size() && boneTransform[i]; ++i) {
        if (boneTransform[i]->Name() == boneName) return &softBones[i];
    }
    return nullptr;
}

bool PhysicalBone::setBoneAttribute(std::string_view boneName, std::shared_ptr<BoneAttribute> attribute) {
    PhysicalBoneBase* node = attribute ? NodeOf(boneName) : nullptr;
    // Shared with the caller, not copied: later changes to the attribute take effect at the next
    // Update, which reads it afresh.
    if (node) node->attribute = std::move(attribute);
    return node != nullptr;
}

std::shared_ptr<BoneAttribute> PhysicalBone::getBoneAttribute(std::string_view boneName) {
    const PhysicalBoneBase* node = NodeOf(boneName);
    return node ? node->attribute : nullptr;
}

void PhysicalBone::removeLocalCollider(const engine::Ref<PhysicalBoneCollider>& collider) {
    RemoveFirst(localColliders, collider);
}

PhysicalBoneBase::Conditions PhysicalBone::ConditionsFor(const BoneAttribute& own, Vec3 force, float dt) const {
    // The bone's own limit goes before the chain's. With neither, the hinge is zero and the angle
    // 360, which leaves the bone free, as two directions are never more than 180 degrees apart.
    const Vec3 hinge = own.rotationLimit ? own.rotationAxis : rotationLimit ? rotationAxis : Vec3(0);
    return {
        .dt = dt,
        .force = force,
        .gravity = gravity,
        .energyDecay = energyDecay,
        .mass = own.useIndividualAttribute ? own.mass : mass,
        .stiffness = own.useIndividualAttribute ? own.stiffness : stiffness,
        .airFriction = own.useIndividualAttribute ? own.airFriction : airFriction,
        .velocityScale = own.useIndividualVelocityScale ? own.velocityScale : globalVelocityScale,
        .radius = (own.useIndividualRadius ? own.radius : radius) * radiusScale,
        .rotationAxis = Owner().Rotation() * engine::Normalized(hinge),
        .maxRotationAngle = own.rotationLimit ? own.maxRotationAngle
                            : rotationLimit   ? maxRotationAngle
                                              : 360,
        .boneAxis = boneAxisValue,
        .colliderFriction = colliderFriction,
        .colliders = std::span(acting_).first(static_cast<std::size_t>(colliderCount)),
        .otherBones = std::span(softBones).first(selfCollision ? softBones.size() : 0),
    };
}

// Needs at least one step, because the chain's movement is divided by their number; the manager
// calls it only then.
void PhysicalBone::Update(Vec3 force, const Colliders& globalColliders, int steps, Vec3 managerPosition, float dt,
                          float share) {
    RefreshAll(localColliders);
    globalPos = managerPosition;
    if (boneAxis != prevBoneAxis) {
        // The remainder keeps a value outside the enum within the table: 7 gives entry 1.
        boneAxisValue = kAxes[static_cast<std::size_t>(boneAxis) % std::size(kAxes)];
        prevBoneAxis = boneAxis;
    }
    colliderCount = 0;
    if (useGlobalColliders) TakeRunning(globalColliders);
    TakeRunning(localColliders);

    const auto first = std::ranges::find_if(softBones, IsSimulated);
    if (first == softBones.end()) return;
    const auto firstIndex = static_cast<std::size_t>(first - softBones.begin());
    // A chain that moved 0.3 in a frame of 3 steps moved 0.1 per step. Smoothing runs between the
    // last two steps, so this is how far it has to carry the older one.
    const Vec3 movedPerStep = (first->transform->Position() - prevBonePos[firstIndex]) / static_cast<float>(steps);

    // Parents come first in the list: each node turns its bone at the end of Simulate, and the
    // children then find their pivots already moved.
    for (PhysicalBoneBase& node : softBones) {
        if (IsSimulated(node)) node.Simulate(ConditionsFor(*node.attribute, force, dt), steps);
    }
    // A pass of its own, since showing a bone turns it and moves its children, whose pivots
    // Simulate still had to read.
    for (PhysicalBoneBase& node : softBones) {
        if (smoothTweening && IsSimulated(node)) {
            node.ShowBetweenSteps(share, highStiffnessTweenFix ? movedPerStep : Vec3(0));
        }
    }
    // Comes after the smoothing, which moves bones as well.
    for (std::size_t i = 0; i < softBones.size(); ++i) {
        if (boneTransform[i]) prevBonePos[i] = boneTransform[i]->Position();
    }
}

void PhysicalBone::TakeRunning(const Colliders& colliders) {
    for (const auto& collider : colliders) {
        if (!collider || !collider->IsRunning()) continue;
        // The list grows when needed and is never shrunk, so a steady number of colliders needs no
        // new memory.
        if (static_cast<std::size_t>(colliderCount) == acting_.size()) acting_.push_back(nullptr);
        acting_[static_cast<std::size_t>(colliderCount++)] = collider.Get();
    }
}

void PhysicalBone::UpdateInBetween(Vec3 managerPosition, float share) {
    for (PhysicalBoneBase& node : softBones) {
        // Carries the older position along by the manager's movement since the last Update, so
        // that the bones keep up with it.
        if (IsSimulated(node)) node.ShowBetweenSteps(share, managerPosition - globalPos);
    }
}

void PhysicalBoneManager::Describe(engine::Schema<PhysicalBoneManager>& schema) {
    schema.Optional("boneRoots", &PhysicalBoneManager::boneRoots)
        .Optional("globalColliders", &PhysicalBoneManager::globalColliders)
        .Optional("force", &PhysicalBoneManager::force)
        .Optional("randomForce", &PhysicalBoneManager::randomForce)
        .Optional("receiveWind", &PhysicalBoneManager::receiveWind)
        .Optional("windZoneScale", &PhysicalBoneManager::windZoneScale)
        .Optional("solveRate", &PhysicalBoneManager::solveRate);
}

void PhysicalBoneManager::removeBoneRoot(const engine::Ref<PhysicalBone>& chain) {
    RemoveFirst(boneRoots, chain);
}

void PhysicalBoneManager::removeGlobalCollider(const engine::Ref<PhysicalBoneCollider>& collider) {
    RemoveFirst(globalColliders, collider);
}

Vec3 PhysicalBoneManager::getWindZoneForce() const {
    Vec3 sum(0);
    for (const auto& zone : engine::FindComponents<PhysicalBoneWindZone>()) {
        if (zone->IsRunning()) sum += zone->getWindForce(Owner());
    }
    return sum;
}

void PhysicalBoneManager::OnLateFrame() {
    // Also guards the division below.
    if (solveRate <= 0) return;
    const float dt = 1.0f / static_cast<float>(solveRate);
    RefreshAll(globalColliders);
    time += engine::Time().Delta();
    // At a rate of 50, dt is 0.02. With 0.05 seconds saved up, 2 steps are due and 0.01 is kept,
    // which makes the share 0.5. What is kept stays below one step.
    const int steps = engine::TruncateToInt(time / dt);
    time -= static_cast<float>(steps) * dt;

    Vec3 stepForce = force;
    // Drawn once a frame, so all chains and all steps of the frame get the same push.
    if (steps > 0) stepForce += randomForce * engine::Shared<engine::Random>().Value();
    if (steps > 0 && receiveWind) stepForce += getWindZoneForce() * windZoneScale;
    for (const engine::Ref<PhysicalBone>& chain : boneRoots) {
        if (!chain || !chain->IsRunning()) continue;
        if (steps > 0) {
            chain->Update(stepForce, globalColliders, steps, Owner().Position(), dt, time / dt);
        } else {
            chain->UpdateInBetween(Owner().Position(), time / dt);
        }
    }
}

}  // namespace torvi
