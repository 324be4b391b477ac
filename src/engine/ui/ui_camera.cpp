/*
 * Supplies the object's camera, adding one only when there is none, and keeps it for later calls.
 */
#include "engine/ui/ui_camera.h"

#include "engine/render/camera.h"
#include "engine/scene/scene.h"

namespace engine {

Ref<Camera> UiCamera::GetCamera() {
    if (!camera_) camera_ = Get<Camera>();
    if (camera_) return camera_;

    constexpr float kReach = 5;
    camera_ = Owner().Add<Camera>();
    camera_->orthographic = true;
    camera_->orthographicSize = 1;
    // A negative near plane also takes in widgets level with the camera.
    camera_->nearPlane = -kReach;
    camera_->farPlane = kReach;
    camera_->depth = 1;
    camera_->clear = Camera::Clear::Depth;
    camera_->cullingMask = Owner().GetLayer();
    return camera_;
}

}  // namespace engine
