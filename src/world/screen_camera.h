#pragma once

#include "engine/core/ref.h"

namespace engine {
class Camera;
}

namespace torvi {

/// The camera that draws the windows, which the world's screens use as their main camera: taps on the map, title rows
/// over the quest points and rays at the team's slots go through it.
engine::Ref<engine::Camera> ScreenCamera();

}  // namespace torvi
