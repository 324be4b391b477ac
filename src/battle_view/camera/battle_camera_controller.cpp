/*
 * Keeps one list of framed objects and rebuilds the camera's target group from it after each
 * change. Members put into that group by other means are therefore lost at the next change.
 * Switching cameras is independent of the list and goes by priority alone.
 */
#include "battle_view/camera/battle_camera_controller.h"

#include "engine/cinema/camera_brain.h"
#include "engine/cinema/target_group.h"
#include "engine/scene/scene.h"

namespace torvi {

using engine::Object;
using engine::Ref;
using engine::VirtualCamera;

void BattleCameraController::Describe(engine::Schema<BattleCameraController>& schema) {
    schema.Required("targets", &BattleCameraController::targets)
        .Required("virtualCameras", &BattleCameraController::virtualCameras)
        .Optional("dollyVC", &BattleCameraController::dollyVC);
}

void BattleCameraController::addTargetsToGroup(const std::vector<Ref<Object>>& objects) {
    for (const Ref<Object>& object : objects) {
        if (object && std::ranges::count(points, object) == 0) points.push_back(object);
    }
    updateGVCTargets();
}

void BattleCameraController::removeTargetsToGroup(const std::vector<Ref<Object>>& objects) {
    // The lambda holds its own copy of the objects, so even passing the points themselves works:
    // erase_if shifts that list while it is being compared. Empty entries are not matched and
    // stay.
    std::erase_if(points, [objects](const Ref<Object>& point) { return point && std::ranges::count(objects, point); });
    updateGVCTargets();
}

void BattleCameraController::clearAllTargets() {
    points.clear();
    updateGVCTargets();
}

void BattleCameraController::updateGVCTargets() {
    targets->members.clear();
    // Equal weight and radius make no object count for more than another.
    for (const Ref<Object>& point : points) targets->members.push_back({.target = point, .weight = 1, .radius = 1});
}

void BattleCameraController::switchVirtualCamera(int priority) {
    for (const Ref<VirtualCamera>& camera : virtualCameras) {
        // Each camera goes off first, the wanted one too, since only off and on again restarts it.
        // If none has the priority, all end up off and the solo camera is not changed.
        camera->Owner().SetActive(false);
        if (camera->priority != priority) continue;
        camera->Owner().SetActive(true);
        engine::CameraBrain::SetSoloCamera(camera);
    }
}

Ref<VirtualCamera> BattleCameraController::getVirtualCamera(int priority) const {
    const auto found = std::ranges::find_if(virtualCameras, [=](auto& camera) { return camera->priority == priority; });
    return found == virtualCameras.end() ? nullptr : *found;
}

void BattleCameraController::setDollyVCPosition(float pos) {
    engine::Require(dollyVC->Get<engine::CameraDolly>(), "the camera's dolly").pathPosition = pos;
}

}  // namespace torvi
