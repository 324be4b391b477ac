/*
 * Works out the shot of a virtual camera: a body on the same object may place it, then it turns to
 * its target, and the result is handed back with the field of view. One body follows an object or
 * frames a whole group, with damping; the other rides a path. Enabled cameras join a shared set,
 * from which a leader can be chosen.
 */
#include "engine/cinema/virtual_camera.h"

#include "engine/cinema/spline_path.h"
#include "engine/cinema/target_group.h"
#include "engine/scene/active_set.h"
#include "engine/scene/scene.h"

namespace engine {

void VirtualCamera::Describe(Schema<VirtualCamera>& schema) {
    schema.Optional("priority", &VirtualCamera::priority)
        .Optional("fieldOfView", &VirtualCamera::fieldOfView)
        .Optional("blendSeconds", &VirtualCamera::blendSeconds)
        .Optional("lookAt", &VirtualCamera::lookAt)
        .Operation("SetFieldOfView", &VirtualCamera::SetFieldOfView);
}

void VirtualCamera::OnEnable() {
    Shared<ActiveSet<VirtualCamera>>().Add(this);
}

void VirtualCamera::OnDisable() {
    Shared<ActiveSet<VirtualCamera>>().Remove(this);
}

Shot VirtualCamera::Update(float aspect) {
    if (const Ref<CameraBody> body = Get<CameraBody>(); body && body->IsRunning()) {
        Owner().SetPosition(body->Place(*this, aspect));
    }
    // Aiming comes after placing, because the direction depends on the new position.
    if (lookAt) Owner().LookAt(lookAt->Position());
    return {Owner().Position(), Owner().Rotation(), fieldOfView};
}

void FollowTransposer::Describe(Schema<FollowTransposer>& schema) {
    schema.Required("follow", &FollowTransposer::follow_)
        .Optional("followOffset", &FollowTransposer::followOffset)
        .Optional("damping", &FollowTransposer::damping_)
        .Optional("frame", &FollowTransposer::frame_)
        .Optional("groupOffset", &FollowTransposer::groupOffset_)
        .Optional("floor", &FollowTransposer::floor_);
}

Vec3 FollowTransposer::Place(const VirtualCamera& camera, float aspect) {
    if (!follow_) return Owner().Position();

    Vec3 goal = follow_->Position();
    const Ref<TargetGroup> group = follow_->Get<TargetGroup>();
    if (const std::optional<Bounds> bounds = group ? group->GetBounds() : std::nullopt) {
        Bounds box{bounds->min + groupOffset_, bounds->max + groupOffset_};
        if (floor_) box.min.y = std::min(box.min.y, *floor_);
        // The retreat is measured from where the camera would stand without one, so the follow
        // offset is included here although it is added to the anchor only at the end.
        goal = box.Center() - Owner().Forward() * RetreatFor(box, box.Center() + followOffset, camera, aspect);
    }

    // The first placement goes straight to the goal. Damping works on the anchor without the
    // offset, so a change of `followOffset` shows at once.
    if (settled_ && damping_ > 0) {
        if (Time().Delta() > 0) anchor_ = SmoothDamp(anchor_, goal, velocity_, damping_, Time().Delta());
    } else {
        anchor_ = goal;
        velocity_ = Vec3(0);
        settled_ = true;
    }
    return anchor_ + followOffset;
}

// The box is taken as flat, at its middle depth: its near corners are empty air, and would push the camera far out.
float FollowTransposer::RetreatFor(Bounds bounds, Vec3 from, const VirtualCamera& camera, float aspect) const {
    const Vec2 halfView = Vec2(aspect, 1) * std::tan(glm::radians(camera.fieldOfView / 2));
    // Frame edges are shares of the view from 0 to 1. With a field of view of 90 and an aspect of
    // 2, `halfView` is (2, 1), and a frame from 0.1 to 0.9 gives slopes of -1.6 to 1.6 across and
    // -0.8 to 0.8 up.
    const Vec2 lowSlope = (frame_.Min() * 2.0f - 1.0f) * halfView;
    const Vec2 highSlope = (frame_.Max() * 2.0f - 1.0f) * halfView;
    const Quat toView = glm::inverse(Owner().Rotation());
    const Vec3 middle = toView * (bounds.Center() - from);
    const Vec3 half = bounds.Size() * 0.5f;
    const Vec2 reach(glm::dot(half, glm::abs(Owner().Right())), half.y);

    // An edge fits once its offset divided by the depth is within the slope. This relies on low
    // slopes below 0 and high ones above. A centred half width of 4 at slope 1.6 needs a depth of
    // 2.5; if the middle is already 1 ahead, the retreat is 1.5.
    const Vec2 needed = glm::max((Vec2(middle) - reach) / lowSlope, (Vec2(middle) + reach) / highSlope);
    // The 0 keeps a box that already fits from drawing the camera closer.
    return std::max({0.0f, needed.x - middle.z, needed.y - middle.z});
}

void CameraDolly::Describe(Schema<CameraDolly>& schema) {
    schema.Required("path", &CameraDolly::path_).Optional("pathPosition", &CameraDolly::pathPosition);
}

Vec3 CameraDolly::Place(const VirtualCamera&, float) {
    // The position is a share of the length: 0.5 on a path of 10 is the point at 5.
    return path_ ? path_->PointAt(pathPosition * path_->Length()) : Owner().Position();
}

}  // namespace engine
