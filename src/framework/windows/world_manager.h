#pragma once

#include <string_view>

#include "engine/scene/object.h"

namespace engine {
class Camera;
}

namespace torvi {

/// Owns the camera of a world behind the UI, hidden at first, and keeps touches from it while a box or dialogue is
/// open.
class WorldManager : public engine::Component {
public:
    static engine::Ref<WorldManager> Instance();
    void Init();

    bool show() const;
    void setShow(bool visible);
    /// The input gate. Closing always shuts it; it opens when releases have caught up with closings.
    void EnableEvent(bool enable);

    /// Empty when there is no such template.
    engine::Ref<engine::Object> CreateObject(std::string_view path);
    void DestroyObject(const engine::Ref<engine::Object>& object);
    /// Does nothing: the world takes no gestures.
    void DisableFingerGesture(bool) {}

    engine::Ref<engine::Camera> WorldCamera;
    /// Below zero as a rule, because removing the loading box releases a gate that showing it did not close.
    int disableCounter = 0;

private:
    void OnCreate() override { Init(); }

    bool inited = false;
};

/// A kept object with no behaviour, of which there is one.
class WorldCameraSystem : public engine::Component {
public:
    static engine::Ref<WorldCameraSystem> Instance();

private:
    void OnCreate() override;
};

}  // namespace torvi
