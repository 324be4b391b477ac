#pragma once

#include <optional>

#include "engine/cinema/virtual_camera.h"

namespace engine {

/// Gives the `Camera` on its object the view of the leading virtual camera, and blends when the lead changes. Cameras
/// under its object get the same field of view. It works after animation and timelines, before the late calls.
class CameraBrain : public Component {
public:
    /// While the solo camera runs, every brain shows it whatever the priorities. Empty clears it.
    static void SetSoloCamera(const Ref<VirtualCamera>& camera);
    static Ref<VirtualCamera> SoloCamera();

    /// The one that it shows or is blending to; empty when none runs.
    Ref<VirtualCamera> ActiveCamera() const;

private:
    friend class CameraBrains;

    void OnEnable() override;
    void OnDisable() override;
    void Step();

    Ref<VirtualCamera> shown_;
    std::optional<Shot> last_;
    Shot blendFrom_;
    float blendSeconds_ = 0;
    float blendElapsed_ = 0;
};

}  // namespace engine
