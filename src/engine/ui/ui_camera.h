#pragma once

#include "engine/scene/object.h"

namespace engine {

class Camera;

/// Makes the `Camera` on its object deliver touches, to the layers of its `eventMask`. Widgets under it are drawn and
/// touched through it alone.
class UiCamera : public Component {
public:
    /// A missing camera is added, set up as a `UiRoot` needs it.
    Ref<Camera> GetCamera();

private:
    void OnCreate() override { GetCamera(); }

    Ref<Camera> camera_;
};

}  // namespace engine
