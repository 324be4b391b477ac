/*
 * Fits a widget, or failing that a panel's clip, to a target rectangle. Arrange takes the margins
 * and the share off the target and passes the remaining area to FitWidget or FitClip, which change
 * only the chosen axes and tell whether anything changed. The components are looked up in
 * OnEnable, so Arrange relies on that having run.
 */
#include "engine/ui/stretch.h"

#include "engine/scene/scene.h"
#include "engine/ui/anchor.h"
#include "engine/ui/geometry.h"
#include "engine/ui/panel.h"
#include "engine/ui/widget.h"

namespace engine {

void Stretch::Describe(Schema<Stretch>& schema) {
    schema.Extends<Follower>()
        .Optional("axes", &Stretch::axes)
        .Optional("margin", &Stretch::margin)
        .Optional("share", &Stretch::share);
}

void Stretch::OnEnable() {
    Follower::OnEnable();
    widget_ = Get<Widget>();
    panel_ = Get<Panel>();
    anchor_ = Get<Anchor>();
}

bool Stretch::Arrange() {
    const std::optional<Rect> target = TargetRect(widget_ && widget_->Bleeds());
    if (!target) return false;
    const Vec2 min = target->Min() + Vec2(margin[0], margin[3]);
    // Margins wider than the target leave a room of no size at its lower corner, never a negative
    // one.
    const Rect room = Rect::Between(min, glm::max(min, target->Max() - Vec2(margin[2], margin[1])));
    // A share of 0.5 in a room 200 wide gives 200 * -0.5 * 0.5 = -50 for each side, which leaves
    // 100.
    const Rect area = Grown(room, room.Size() * (share - 1.0f) * 0.5f);
    return widget_ ? FitWidget(area) : panel_ && FitClip(area);
}

// The object's own scale is left out of account, so that a tween of it still shows.
bool Stretch::FitWidget(const Rect& area) {
    const Vec2 before = widget_->Size();
    Vec2 position = Owner().LocalPosition();
    const Vec2 pivot = PointOf(area, widget_->Pivot());
    if (HasAxis(axes, 0)) {
        widget_->SetWidth(area.width);
        position.x = pivot.x;
    }
    if (HasAxis(axes, 1)) {
        widget_->SetHeight(area.height);
        position.y = pivot.y;
    }
    // Beside an Anchor the position is not touched, yet a new size still counts as a change.
    const bool moved = !anchor_ && MoveTo(position);
    return moved || widget_->Size() != before;
}

// The object stays where it is, since a scroll view may be moving it.
bool Stretch::FitClip(const Rect& area) {
    const Vec4 before = panel_->ClipRange();
    const Vec2 offset = panel_->ClipOffset();
    const Vec2 center = area.Center() - Vec2(Owner().LocalPosition());
    Vec4 range = before;
    for (int axis = 0; axis < 2; ++axis) {
        if (!HasAxis(axes, axis)) continue;
        if (!anchor_) range[axis] = center[axis];
        range[axis + 2] = area.Size()[axis];
    }
    if (glm::distance(range, before) < kLayoutTolerance) return false;
    // The range was worked out with the clip's offset included, so the offset comes off before it
    // is stored.
    panel_->SetClipRange(range - Vec4(offset, 0, 0));
    panel_->SetClipOffset(offset);
    return true;
}

}  // namespace engine
