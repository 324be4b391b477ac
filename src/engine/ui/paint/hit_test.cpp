/*
 * Finds the touch area that a screen point reaches first, walking the cameras and then the shared
 * tree's order in reverse, so that what is drawn last is asked first. HitTest searches without a
 * stop, while IsCovered makes the object itself the stop and checks whether the search got there.
 * Takes decides whether an area can be touched at that point.
 */
#include "engine/ui/paint/hit_test.h"

#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/paint/ui_tree.h"
#include "engine/ui/panel.h"
#include "engine/ui/touch_area.h"
#include "engine/ui/ui_camera.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/widget.h"

namespace engine {
namespace {

bool Meets(const Ray& ray, const Object& object, const Rect& rect) {
    const std::optional<Vec2> point = PointOnPlane(object, ray);
    return point && rect.Contains(*point);
}

// Walks from the node up to the root: a clipping panel that the ray misses rules the area out, and
// the alphas multiply. A widget at 0.05 in a panel at 0.02 gives 0.001, below 1/512, so it takes
// no touch.
bool Takes(const Ray& ray, std::span<const UiTree::Node> nodes, int index) {
    const UiTree::Node& target = nodes[index];
    if (!target.area->IsRunning() || !Meets(ray, target.area->Owner(), target.area->LocalRect())) return false;
    float alpha = 1;
    for (; index != UiTree::kNone; index = nodes[index].parent) {
        const UiTree::Node& node = nodes[index];
        if (node.panel && node.panel->Clips() && !Meets(ray, node.panel->Owner(), node.panel->ClipRect())) return false;
        alpha *= AlphaOf(node.widget.Get(), node.panel.Get());
    }
    return alpha >= kLeastVisibleAlpha;
}

/// The search goes from front to back, and `stop` counts as hit when it gets that far.
Hit FrontmostAt(Vec2 screenPoint, const Object* stop) {
    UiTree& tree = Shared<UiTree>();
    const std::span<Camera* const> cameras = Camera::InDrawOrder();
    for (auto camera = cameras.rbegin(); camera != cameras.rend(); ++camera) {
        const Ref<UiCamera> uiCamera = (*camera)->Get<UiCamera>();
        if (!uiCamera || !uiCamera->IsRunning() || !(*camera)->SurfaceRect().Contains(screenPoint)) continue;
        // Beside a letterboxed view only what is drawn there, a shade that bleeds, takes the touch.
        const bool inBars = !(*camera)->PixelRect().Contains(screenPoint);

        const Ray ray = (*camera)->ScreenRay(screenPoint);
        const std::span<const UiTree::Node> nodes = tree.Nodes();
        const std::span<const int> order = tree.Order();
        for (auto index = order.rbegin(); index != order.rend(); ++index) {
            const UiTree::Node& node = nodes[*index];
            if (!node.area || !node.IsSeenBy(**camera) || !(*camera)->eventMask.Contains(node.layer)) continue;
            if (inBars && !(node.widget && node.widget->Bleeds())) continue;
            Object& object = node.area->Owner();
            // `stop` needs no test of its rectangle or alpha, so it ends the search even when it
            // has moved away or faded.
            if (&object == stop || Takes(ray, nodes, *index)) return {&object, *camera};
        }
    }
    return {};
}

}  // namespace

Hit HitTest(Vec2 screenPoint) {
    return FrontmostAt(screenPoint, nullptr);
}

// Also true when the search never reaches `object`, for example when no camera of the interface
// shows it, since the empty result differs from it too.
bool IsCovered(const Object& object, Vec2 screenPoint) {
    return FrontmostAt(screenPoint, &object).object != &object;
}

}  // namespace engine
