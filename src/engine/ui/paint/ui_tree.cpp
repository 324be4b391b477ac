/*
 * Flattens the scene into the nodes of the interface and sorts them from back to front. Refresh
 * rebuilds everything once the scene's version has moved: Collect walks the tree and records nodes
 * and members, the sort puts each panel's members side by side, and AppendMembersOf unrolls the
 * panels into indices. Nodes and Order both refresh first, and a rebuild voids the spans they
 * handed out before.
 */
#include "engine/ui/paint/ui_tree.h"

#include <limits>

#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/panel.h"
#include "engine/ui/touch_area.h"
#include "engine/ui/ui_camera.h"
#include "engine/ui/widget.h"

namespace engine {

float AlphaOf(const Widget* widget, const Panel* panel) {
    return (widget ? widget->Alpha() * widget->emphasis.tint.a : 1) *
           (panel && panel->IsEnabled() ? panel->Alpha() : 1);
}

bool UiTree::Node::IsSeenBy(const Camera& camera) const {
    return camera.cullingMask.Contains(layer) && (!uiCamera || &uiCamera->Owner() == &camera.Owner());
}

std::span<const UiTree::Node> UiTree::Nodes() {
    Refresh();
    return nodes_;
}

std::span<const int> UiTree::Order() {
    Refresh();
    return order_;
}

void UiTree::Refresh() {
    SceneGraph& scene = Shared<SceneGraph>();
    if (std::exchange(sceneVersion_, scene.Version()) == scene.Version()) return;
    nodes_.clear();
    members_.clear();
    order_.clear();
    Collect(scene.Root(), {});
    std::ranges::sort(members_);
    AppendMembersOf(kNone);
}

// `context` is a copy, so what an object adds reaches its descendants but not its siblings.
void UiTree::Collect(Object& object, Context context) {
    if (object.GetLayer() != Layer()) context.layer = object.GetLayer();
    // Each component is at most one of these, and the first of each kind counts, so one look at each does.
    Widget* widget = nullptr;
    Panel* panel = nullptr;
    TouchArea* area = nullptr;
    UiCamera* uiCamera = nullptr;
    object.ForEachComponent([&](Component& component) {
        if (!widget && (widget = dynamic_cast<Widget*>(&component))) return;
        if (!panel && (panel = dynamic_cast<Panel*>(&component))) return;
        if (!area && (area = dynamic_cast<TouchArea*>(&component))) return;
        if (!uiCamera) uiCamera = dynamic_cast<UiCamera*>(&component);
    });
    const Ref<UiCamera> ownCamera = uiCamera;
    if (ownCamera) context.uiCamera = &ownCamera;

    // A disabled panel groups nothing: its content sorts among the members of the panel around it.
    if (panel && !panel->IsEnabled()) panel = nullptr;
    if (widget || panel || area) {
        const int parent = context.node;
        context.node = static_cast<int>(nodes_.size());
        if (panel) {
            // Only outermost panels rank by when they opened; nested ones have 0 here and go by
            // depth, then by place in the tree.
            const std::uint64_t opening = context.panel == kNone ? panel->OpeningOrder() : 0;
            members_.push_back({context.panel, panel->Depth(), opening, context.depth, context.node, true});
            context.panel = context.node;
            context.depth = 0;
        }
        // Depths add up below a panel: a widget of 3 inside one of 2 sorts at 5.
        if (widget) context.depth += widget->Depth();
        // The touch area of a panel itself catches what misses all its content.
        const int depth = panel && !widget ? std::numeric_limits<int>::min() : context.depth;
        members_.push_back({context.panel, 0, 0, depth, context.node, false});
        nodes_.push_back({widget, panel, area, context.uiCamera ? *context.uiCamera : nullptr, context.layer, parent});
    }

    object.ForEachChild([&](Object& child) {
        if (child.IsActive()) Collect(child, context);
    });
}

void UiTree::AppendMembersOf(int panel) {
    // Members sort by panel first, so each group is one run. Unrolling a nested panel's run in one
    // go keeps outside widgets from getting between its own.
    for (const Member& member : std::ranges::equal_range(members_, panel, {}, &Member::panel)) {
        member.isPanel ? AppendMembersOf(member.node) : order_.push_back(member.node);
    }
}

}  // namespace engine
