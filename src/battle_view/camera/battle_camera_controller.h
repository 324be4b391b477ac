#pragma once

#include <vector>

#include "engine/scene/object.h"

namespace engine {
class TargetGroup;
class VirtualCamera;
}  // namespace engine

namespace torvi {

/// Keeps the list of objects that the battle's cameras frame, and switches between those cameras by their priority.
class BattleCameraController : public engine::Component {
public:
    static void Describe(engine::Schema<BattleCameraController>& schema);

    /// Objects that do not exist are skipped, and none is listed twice.
    void addTargetToGroup(const engine::Ref<engine::Object>& g) { addTargetsToGroup({g}); }
    void addTargetsToGroup(const std::vector<engine::Ref<engine::Object>>& objects);
    void removeTargetToGroup(const engine::Ref<engine::Object>& g) { removeTargetsToGroup({g}); }
    void removeTargetsToGroup(const std::vector<engine::Ref<engine::Object>>& objects);
    void clearAllTargets();
    int getPointsCount() const { return static_cast<int>(points.size()); }

    /// Restarts the cameras of that priority, makes the last of them the solo camera, and switches the others off.
    void switchVirtualCamera(int priority);
    /// The first of that priority, or none.
    engine::Ref<engine::VirtualCamera> getVirtualCamera(int priority) const;
    void setDollyVCPosition(float pos);

    engine::Ref<engine::TargetGroup> targets;
    std::vector<engine::Ref<engine::VirtualCamera>> virtualCameras;
    engine::Ref<engine::VirtualCamera> dollyVC;
    std::vector<engine::Ref<engine::Object>> points;

private:
    void updateGVCTargets();
};

}  // namespace torvi
