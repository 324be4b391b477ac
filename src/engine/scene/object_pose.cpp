/*
 * Converts between local and world poses by recursion up the parents, with the world matrix cached
 * in each object. Setters store the local value and, if it really changed, mark the tree from here
 * down as stale. `WorldMatrix` recomputes on demand and counts each recomputation in the version.
 * World rotation and scale are not cached and walk up on every call.
 */
#include "engine/scene/object.h"

namespace engine {

void Object::SetLocalPosition(Vec3 position) {
    if (std::exchange(position_, position) != position) InvalidatePose();
}

void Object::SetLocalRotation(Quat rotation) {
    if (std::exchange(rotation_, rotation) != rotation) InvalidatePose();
}

void Object::SetLocalScale(Vec3 scale) {
    if (std::exchange(scale_, scale) != scale) InvalidatePose();
}

void Object::ResetLocalPose() {
    SetLocalPosition(Vec3(0));
    SetLocalRotation(kNoRotation);
    SetLocalScale(Vec3(1));
}

Quat Object::Rotation() const {
    return parent_ ? parent_->Rotation() * rotation_ : rotation_;
}

Vec3 Object::WorldScale() const {
    return parent_ ? parent_->WorldScale() * scale_ : scale_;
}

void Object::SetPosition(Vec3 position) {
    SetLocalPosition(parent_ ? parent_->ToLocal(position) : position);
}

void Object::SetRotation(Quat rotation) {
    // The conjugate undoes the parent's rotation only if that has unit length; normalizing keeps
    // rounding errors from building up.
    SetLocalRotation(glm::normalize(parent_ ? glm::conjugate(parent_->Rotation()) * rotation : rotation));
}

void Object::LookAt(Vec3 point, Vec3 up) {
    // Without a distance there is no direction, so the rotation stays.
    if (!NearlyEqual(point, Position())) SetRotation(LookRotation(point - Position(), up));
}

void Object::RotateAround(Vec3 point, Vec3 axis, float degrees) {
    const Quat turn = AngleAxis(degrees, axis);
    SetPosition(point + turn * (Position() - point));
    SetRotation(turn * Rotation());
}

const Mat4& Object::WorldMatrix() const {
    if (poseStale_) {
        const Mat4 local = ComposeMatrix(position_, rotation_, scale_);
        worldMatrix_ = parent_ ? parent_->WorldMatrix() * local : local;
        poseStale_ = false;
        ++poseVersion_;
    }
    return worldMatrix_;
}

Vec3 Object::ToLocal(Vec3 worldPoint) const {
    // Undoes each level from the top down: position, then rotation, then scale. With position 1
    // and scale 2 on an axis and no rotation, 5 becomes (5 - 1) / 2 = 2.
    Vec3 point = glm::conjugate(rotation_) * ((parent_ ? parent_->ToLocal(worldPoint) : worldPoint) - position_);
    for (int axis = 0; axis < 3; ++axis) point[axis] = scale_[axis] != 0 ? point[axis] / scale_[axis] : 0;
    return point;
}

std::uint32_t Object::PoseVersion() const {
    // Brings the version up to date first. Several changes between two reads of the matrix raise
    // it by one.
    WorldMatrix();
    return poseVersion_;
}

// Everything under a stale object is stale already, because a matrix is only ever computed after its parent's.
void Object::InvalidatePose() {
    if (std::exchange(poseStale_, true)) return;
    for (const auto& child : children_) child->InvalidatePose();
}

}  // namespace engine
