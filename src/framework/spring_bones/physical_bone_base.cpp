/*
 * Simulates one bone as a point at a fixed distance from its pivot and turns the bone towards that
 * point. The point's speed is not stored but follows from its last two positions, bonePos and
 * prevBPos. Simulate runs the steps that are due: each adds momentum, forces and a spring,
 * restores the length and the angle limit, and resolves collisions. PointAt then writes the
 * rotation to the bone, and ShowBetweenSteps can do so again for a point between the last two
 * steps without touching the simulation.
 */
#include "framework/spring_bones/physical_bone_base.h"

#include "framework/spring_bones/physical_bone_collider.h"

namespace torvi {
namespace {

using engine::Vec3;

// Keeps the divisions by mass finite when the mass is 0.
constexpr float kLeastMass = 1e-3f;

/// `direction` brought into the plane of the hinge, if there is one, and within `maxAngle` of `rest`.
Vec3 Limit(Vec3 direction, Vec3 rest, Vec3 hinge, float maxAngle) {
    // Takes out the part along the hinge by which the direction differs from rest. A zero hinge
    // takes out nothing.
    direction = engine::Normalized(direction - hinge * glm::dot(direction - rest, hinge));
    if (direction == Vec3(0)) return rest;
    if (engine::AngleBetween(rest, direction) <= maxAngle) return direction;
    // Too far a swing stops at the limit but keeps its direction: 50 degrees with a limit of 30
    // becomes 30 on the same side.
    return engine::AngleAxis(maxAngle, glm::cross(rest, direction)) * rest;
}

}  // namespace

// restLocal_ is computed from oriVec, so oriVec must be declared before it in the class. If the
// end point lies on the bone itself, restLocal_ is zero until Simulate replaces it with the
// chain's bone axis.
PhysicalBoneBase::PhysicalBoneBase(engine::Object& bone, Vec3 endPoint, int depth, int index)
    : transform(&bone),
      deep(depth),
      id(index),
      bLength(glm::distance(bone.Position(), endPoint)),
      prevPosition(bone.Position()),
      prevRotation(bone.Rotation()),
      tRot(bone.Rotation()),
      bonePos(endPoint),
      prevBPos(endPoint),
      tmpBPos(endPoint),
      prevBPos2(endPoint),
      oriPos(endPoint),
      pBPos(endPoint),
      oriRotation(bone.LocalRotation()),
      oriPosition(bone.LocalPosition()),
      oriVec(endPoint - bone.Position()),
      restLocal_(glm::conjugate(bone.Rotation()) * engine::Normalized(oriVec)) {}

// Follows the parent's present rotation but not the bone's own swing, so it gives the direction
// the bone would have at rest right now.
Vec3 PhysicalBoneBase::RestDirection() const {
    const engine::Ref<engine::Object> parent = transform->Parent();
    return (parent ? parent->Rotation() : engine::kNoRotation) * oriRotation * restLocal_;
}

void PhysicalBoneBase::Simulate(const Conditions& conditions, int steps) {
    if (restLocal_ == Vec3(0)) restLocal_ = conditions.boneAxis;
    const Vec3 from = std::exchange(prevPosition, transform->Position());
    prevRotation = transform->Rotation();
    prevBPos2 = bonePos;
    prevEnergeDecay = conditions.energyDecay;
    // The part of the momentum kept per step. A decay of 0.99, friction 5, mass 1 and a dt of 1/60
    // give about 0.91.
    energeValue = conditions.energyDecay *
                  std::exp(-conditions.airFriction / std::max(conditions.mass, kLeastMass) * conditions.dt);
    const Vec3 rest = RestDirection();
    for (int step = 1; step <= steps; ++step) {
        // The pivot's movement is spread over the steps: with two, the first has it halfway and
        // the second at its new place.
        Step(conditions, engine::Lerp(from, prevPosition, static_cast<float>(step) / steps), rest, steps);
    }
    pBPos = bonePos;
    PointAt();
}

void PhysicalBoneBase::Step(const Conditions& conditions, Vec3 pivot, Vec3 rest, int steps) {
    const float dt = conditions.dt;
    const float mass = std::max(conditions.mass, kLeastMass);
    const Vec3 coasting = (bonePos - prevBPos) * energeValue;
    const Vec3 pushed = (conditions.force / mass - engine::kUp * conditions.gravity) * dt * dt;
    // The spring pulls by how far the bone is bent, and however stiff it is, never past the rest pose.
    oriPos = pivot + rest * bLength;
    const float pull = std::min(conditions.stiffness / mass * dt * dt, bLength);
    const Vec3 sprung = (engine::Normalized(oriPos - pivot) - engine::Normalized(bonePos - pivot)) * pull;

    // Where the step started. Collide measures sliding from here, and it becomes prevBPos only at
    // the end, as the momentum above still needs the old one.
    tmpBPos = bonePos;
    bonePos += (coasting + pushed + sprung) * conditions.velocityScale;
    const auto keepLength = [&] {
        const Vec3 direction = engine::Normalized(bonePos - pivot);
        bonePos = pivot + Limit(direction, rest, conditions.rotationAxis, conditions.maxRotationAngle) * bLength;
    };
    keepLength();
    Collide(conditions, steps);
    // A push changes the length and perhaps the angle, so both are restored. They have the last
    // word, even if the bone then stays partly inside a collider.
    keepLength();
    prevBPos = tmpBPos;
}

void PhysicalBoneBase::Collide(const Conditions& conditions, int steps) {
    // Cleared in each step, so after Simulate the contacts are those of the last step.
    contactCollider = nullptr;
    contactColliderCount = 0;
    for (PhysicalBoneCollider* collider : conditions.colliders) {
        const Vec3 push = collider->PushOut(bonePos, conditions.radius);
        if (push == Vec3(0)) continue;
        bonePos += push;
        contactCollider = collider;
        ++contactColliderCount;
        if (!conditions.colliderFriction) continue;
        const Vec3 normal = engine::Normalized(push);
        // Movement along the surface, relative to the collider's own in one step. Friction takes
        // away its share: a slide of 0.2 with friction 0.5 leaves 0.1.
        const Vec3 slide = bonePos - tmpBPos - collider->Movement() / static_cast<float>(steps);
        bonePos -= (slide - normal * glm::dot(slide, normal)) * collider->friction;
    }
    for (const PhysicalBoneBase& other : conditions.otherBones) {
        // Neighbours along a strand overlap by nature.
        const bool sameStrand =
            other.transform && (transform->IsUnder(*other.transform) || other.transform->IsUnder(*transform));
        if (sameStrand && std::abs(other.deep - deep) <= 1) continue;
        const float depth = 2 * conditions.radius - glm::distance(bonePos, other.bonePos);
        // Goes half the way only and leaves the rest to the other bone's turn. With a radius of
        // 0.1 and a distance of 0.15 the overlap is 0.05, and this bone moves 0.025.
        if (depth > 0) bonePos += engine::Normalized(bonePos - other.bonePos) * depth / 2.0f;
    }
}

void PhysicalBoneBase::ShowBetweenSteps(float share, Vec3 carried) {
    // A share of 0 shows the point before the last step and 1 the newest, so the picture trails
    // the simulation by up to one step.
    pBPos = engine::Lerp(prevBPos + carried, bonePos, share);
    PointAt();
}

void PhysicalBoneBase::PointAt() {
    const engine::Quat swing = engine::FromToRotation(RestDirection(), pBPos - transform->Position());
    // Back to the rest pose first: the swing is measured from there, and would add up from call to
    // call otherwise.
    transform->SetLocalRotation(oriRotation);
    tRot = swing * transform->Rotation();
    transform->SetRotation(tRot);
}

}  // namespace torvi
