#pragma once

#include "engine/scene/object.h"

namespace engine {

class Camera;

struct Hit {
    Ref<Object> object;
    Ref<Camera> camera;
};

/// The frontmost touch area at a point of the screen; empty when there is none.
Hit HitTest(Vec2 screenPoint);

/// Whether a touch area in front of `object` lies at that point, wherever `object` itself may be by now.
bool IsCovered(const Object& object, Vec2 screenPoint);

}  // namespace engine
