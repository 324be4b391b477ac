/*
 * Picks the camera that the screens project through, and shifts a widget that overhangs the screen
 * back inside, measuring in that camera's screen space.
 */
#include "world/screen_camera.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/ui/geometry.h"
#include "engine/ui/ui_camera.h"
#include "engine/ui/widget.h"
#include "framework/windows/ui_system.h"

namespace torvi {

engine::Ref<engine::Camera> ScreenCamera() {
    const auto& camera = UISystem::Instance().uiCamera;
    return camera ? camera->GetCamera() : engine::Camera::Main();
}

void KeepOnScreen(engine::Object& shown, const engine::Camera& camera, engine::Vec2 place) {
    const engine::Ref<engine::Widget> widget = shown.Get<engine::Widget>();
    if (!widget) return;
    const engine::Rect screen = camera.PixelRect();
    const engine::Rect drawn = engine::Flattened(engine::BoundsOf(
        widget->LocalRect(), [&](engine::Vec3 corner) { return camera.WorldToScreen(shown.ToWorld(corner)); }));
    engine::Vec2 shift(0);
    for (const int axis : {0, 1}) {
        // Positive past the lower edge, negative past the upper. On a screen from 0 to 1000 a
        // widget at 970 to 1070 gives -70; with its place at 1020 the clamp allows only -50, so it
        // ends at 920 to 1020, still touching its place.
        const float inward = std::max(screen.Min()[axis] - drawn.Min()[axis], 0.0f) +
                             std::min(screen.Max()[axis] - drawn.Max()[axis], 0.0f);
        // Never so far that it leaves its place behind: one whose place has left the screen goes with it.
        shift[axis] = std::clamp(inward, std::min(place[axis] - drawn.Max()[axis], 0.0f),
                                 std::max(place[axis] - drawn.Min()[axis], 0.0f));
    }
    if (shift == engine::Vec2(0)) return;
    // The shift is in screen units, so the position goes to the screen and back, with its depth
    // unchanged.
    shown.SetPosition(camera.ScreenToWorld(camera.WorldToScreen(shown.Position()) + engine::Vec3(shift, 0)));
}

}  // namespace torvi
