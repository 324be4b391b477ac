/*
 * Turns a value from 0 to 1 into the place of a thumb on its track, and a pointer on the track
 * back into a value. Once a view has called Show, a new value goes to that view, whose Settle
 * reports back through Show and so moves the thumb. Without a view the bar places the thumb
 * itself.
 */
#include "engine/ui/scroll_bar.h"

#include "engine/scene/scene.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/widget.h"

namespace engine {
namespace {

constexpr float kShortestThumb = 48;

// A square track counts as vertical.
int LongAxisOf(const Rect& rect) {
    return rect.width > rect.height ? 0 : 1;
}

/// The places between which the centre of a thumb of that length travels: from the left, or from the top.
std::pair<float, float> TravelOf(const Rect& track, float thumbLength) {
    // The centre stays half a thumb away from both ends: on a track from 0 to 200, a thumb of 48
    // travels from 176 down to 24.
    const float half = thumbLength / 2;
    if (LongAxisOf(track) == 0) return {track.x + half, track.Max().x - half};
    return {track.Max().y - half, track.y + half};
}

}  // namespace

void ScrollBar::Describe(Schema<ScrollBar>& schema) {
    schema.Required("thumb", &ScrollBar::thumb_).Check(&ScrollBar::Track);
}

void ScrollBar::SetValue(float value) {
    value_ = Clamp01(value);
    view_ ? view_->SetScrollFraction(value_) : PlaceThumb();
}

void ScrollBar::Show(ScrollView& view, float value, float share) {
    view_ = &view;
    value_ = value;
    Track().SetAlpha(share < 1 ? 1 : 0);

    const Rect track = Track().LocalRect();
    const int axis = LongAxisOf(track);
    Vec2 size = track.Size();
    // On a track of 200, a share of 0.1 would give 20, which is raised to 48. The outer min keeps
    // the thumb within a track shorter than that.
    size[axis] = std::min(size[axis], std::max(size[axis] * share, kShortestThumb));
    thumb_->SetSize(size);
    // Comes after the resize, since the travel depends on the thumb's length.
    PlaceThumb();
}

void ScrollBar::PlaceThumb() const {
    const Rect track = Track().LocalRect();
    const int axis = LongAxisOf(track);
    const auto [start, end] = TravelOf(track, thumb_->Size()[axis]);
    Vec2 center = track.Center();
    center[axis] = Lerp(start, end, value_);
    thumb_->Owner().SetLocalPosition(Vec3(center, 0));
}

Widget& ScrollBar::Track() const {
    return Require(Get<Widget>(), "the widget that is its track");
}

void ScrollBar::OnPointerPress(bool pressed, const Touch& touch) {
    const std::optional<Vec2> point = PointOnPlane(Owner(), touch.ray);
    if (!pressed || !point) return;
    // The thumb is held where it was taken; a press beside it makes it jump there.
    const int axis = LongAxisOf(Track().LocalRect());
    grip_ = (*point)[axis] - thumb_->Owner().LocalPosition()[axis];
    // Without a grip, the drag below centres the thumb on the pointer.
    if (std::abs(grip_) > thumb_->Size()[axis] / 2) grip_ = 0;
    OnPointerDrag(touch);
}

void ScrollBar::OnPointerDrag(const Touch& touch) {
    const std::optional<Vec2> point = PointOnPlane(Owner(), touch.ray);
    if (!point) return;
    const Rect track = Track().LocalRect();
    const int axis = LongAxisOf(track);
    const auto [start, end] = TravelOf(track, thumb_->Size()[axis]);
    // A pointer beyond the ends is held at 0 or 1 by SetValue.
    SetValue(InverseLerp(start, end, (*point)[axis] - grip_));
}

}  // namespace engine
