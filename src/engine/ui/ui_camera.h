#pragma once

#include "engine/scene/object.h"

namespace engine {

class Camera;

/// Makes the `Camera` on its object deliver touches. Widgets under it are drawn and touched through it alone.
class UiCamera : public Component {
public:
    static void Describe(Schema<UiCamera>& schema);

    /// A missing camera is added, set up as a `UiRoot` needs it.
    Ref<Camera> GetCamera();

    /// The layers that take touches, of those that the camera sees.
    LayerMask eventMask = LayerMask::All();

private:
    void OnCreate() override { GetCamera(); }

    Ref<Camera> camera_;
};

}  // namespace engine
