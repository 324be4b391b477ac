#pragma once

#include "engine/core/maths.h"
#include "engine/core/ref.h"

namespace engine {
class Camera;
class Object;
}  // namespace engine

namespace torvi {

/// The camera that draws the windows, which the world's screens use as their main camera: taps on the map, title rows
/// over the quest points and rays at the team's slots go through it.
engine::Ref<engine::Camera> ScreenCamera();

/// Moves a widget that `camera` draws over a place of the screen back inside the screen, as far as it can go without
/// leaving that place, so that one put near an edge is not cut off there.
void KeepOnScreen(engine::Object& shown, const engine::Camera& camera, engine::Vec2 place);

}  // namespace torvi
