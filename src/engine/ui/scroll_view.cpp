/*
 * Scrolls by moving its own object and shifting the panel's clip offset the opposite way, both in
 * Shift. Measure finds the reach, the area that the clip may show, and Overshoot tells how far a
 * shift would take the content past it. In OnFrame a held drag comes first, then a spring, then
 * coasting after a release. Drags and the wheel only feed this state, apart from Drag, which also
 * moves the content at once. Settle measures again after changes and updates the scroll bar.
 */
#include "engine/ui/scroll_view.h"

#include "engine/scene/scene.h"
#include "engine/ui/geometry.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_bar.h"
#include "engine/ui/touch_area.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/widget.h"

namespace engine {
namespace {

/// The share of a drag that the content follows once it is past its end.
constexpr float kOverscrollGive = 0.35f;
/// Rates of decay, each for one second.
constexpr float kFriction = 4;
// Takes the place of kFriction past an end, so that a fling dies out quickly there.
constexpr float kEdgeFriction = 30;
constexpr float kSpringBack = 13;
// Serves both the glide of the wheel and the pull back from beyond an end.
constexpr float kVelocitySmoothing = 30;
/// Below these the content is at rest.
constexpr float kLeastSpeed = 12;
constexpr float kLeastDistance = 0.5f;
constexpr float kWheelStep = 110;

/// The share of a distance that is covered in that time.
float Approach(float rate, float seconds) {
    // Independent of the frame rate: two steps of half the time cover as much as one whole step. A
    // rate of 13 covers about 73% of the distance in 0.1 seconds.
    return 1 - std::exp(-rate * seconds);
}

}  // namespace

void ScrollView::Describe(Schema<ScrollView>& schema) {
    schema.Optional("movement", &ScrollView::movement)
        .Optional("scrollBar", &ScrollView::scrollBar_)
        .Optional("padding", &ScrollView::padding_)
        .Check(&ScrollView::CheckPanel);
}

void ScrollView::CheckPanel() const {
    Require(Get<Panel>(), "the Panel beside it");
}

Ref<Panel> ScrollView::GetPanel() const {
    if (!panel_) panel_ = Owner().GetOrAdd<Panel>();
    return panel_;
}

void ScrollView::OnCreate() {
    Owner().GetOrAdd<TouchArea>();
}

void ScrollView::OnDisable() {
    Layout::OnDisable();
    // Without a grip, further Drag and EndDrag calls do nothing until the next BeginDrag.
    grip_.reset();
    Stop();
}

void ScrollView::ResetPosition() {
    // Widgets must be in place before they are measured, and the reach must be fresh before its
    // top left corner is brought to that of the clip.
    ArrangeUi();
    Stop();
    Measure();
    Shift(PointOf(GetPanel()->ClipRect(), Side::TopLeft) - PointOf(reach_, Side::TopLeft), movement);
}

void ScrollView::MoveRelative(Vec3 shift) {
    Shift(shift, Axes::Both);
}

void ScrollView::SpringTo(Vec3 localPosition, float strength) {
    Stop();
    spring_ = {localPosition, strength};
}

float ScrollView::ScrollFraction() const {
    const Rect clip = GetPanel()->ClipRect();
    const int axis = MainAxis();
    const float room = reach_.Size()[axis] - clip.Size()[axis];
    // Also keeps the division below away from a room of zero.
    if (room < kLeastDistance) return 0;
    return Clamp01((axis == 0 ? clip.x - reach_.x : reach_.Max().y - clip.Max().y) / room);
}

void ScrollView::SetScrollFraction(float fraction) {
    Stop();
    Measure();
    const Rect clip = GetPanel()->ClipRect();
    // Fraction 0 means the top, but y grows upwards, hence the reversed y. With a reach from -200
    // to 100 and a clip from 0 to 100, fraction 0.5 puts the window's lower edge at -100, so the
    // content moves up by 100.
    const Vec2 place(Clamp01(fraction), 1 - Clamp01(fraction));
    // The cast relies on Horizontal being 0 and Vertical 1, the same numbers as the axes.
    Shift(clip.Min() - (reach_.Min() + (reach_.Size() - clip.Size()) * place), static_cast<Axes>(MainAxis()));
}

void ScrollView::BeginDrag(const Touch& touch) {
    Stop();
    grip_ = PointInParent(touch);
}

void ScrollView::Drag(const Touch& touch) {
    const std::optional<Vec2> point = PointInParent(touch);
    if (!grip_ || !point) return;
    Measure();
    const Vec2 pull = *point - *std::exchange(grip_, point);
    // Only the part of the pull that changes the overshoot is damped. When 4 of a pull of 10 are
    // left before the end, the other 6 count for 0.35 each, and the content moves 6.1.
    const Vec2 shift = pull - (Overshoot(pull) - Overshoot()) * (1 - kOverscrollGive);
    Shift(shift, movement);
    dragged_ += shift;
}

void ScrollView::EndDrag() {
    if (std::exchange(grip_, std::nullopt)) coasting_ = true;
}

void ScrollView::TurnWheel(float notches) {
    Measure();
    const Vec2 position = Owner().LocalPosition();
    // What is left of the current glide is added, so quick notches build up. It must be read
    // before SpringTo, which clears the old spring.
    Vec2 shift = spring_ ? spring_->target - position : Vec2(0);
    shift[MainAxis()] += notches * (MainAxis() == 0 ? kWheelStep : -kWheelStep);
    // Taking off the overshoot ends the glide at the edge of the reach.
    SpringTo(Vec3(position + shift - Overshoot(shift), 0), kSpringBack);
}

void ScrollView::OnFrame() {
    // Real time: lists also scroll while the game stands still.
    const float seconds = Time().RealDelta();
    if (seconds <= 0) return;
    if (grip_) {
        // The drag of this frame is used up here; a finger that rests therefore lets the velocity
        // fade, and a later release does not fling the content.
        velocity_ = Lerp(velocity_, std::exchange(dragged_, Vec2(0)) / seconds, Approach(kVelocitySmoothing, seconds));
    } else if (spring_) {
        const Vec2 left = spring_->target - Vec2(Owner().LocalPosition());
        const bool arrives = glm::length(left) < kLeastDistance;
        // Approach covers only a share of the distance, so the last step takes all that is left.
        Shift(arrives ? left : left * Approach(spring_->strength, seconds), Axes::Both);
        if (arrives) spring_.reset();
    } else if (coasting_) {
        Coast(seconds);
    }
}

void ScrollView::Coast(float seconds) {
    Measure();
    const Vec2 overshoot = Overshoot();
    // Both must be small: content that is slow but still past its end has to be pulled back first.
    if (glm::length(velocity_) < kLeastSpeed && glm::length(overshoot) < kLeastDistance) {
        Shift(-overshoot, movement);
        Stop();
        return;
    }
    velocity_ *= 1 - Approach(overshoot == Vec2(0) ? kFriction : kEdgeFriction, seconds);
    Shift(velocity_ * seconds - overshoot * Approach(kSpringBack, seconds), movement);
}

void ScrollView::Stop() {
    velocity_ = dragged_ = Vec2(0);
    spring_.reset();
    coasting_ = false;
}

void ScrollView::Settle(bool layoutChanged) {
    const Vec2 clipSize = GetPanel()->ClipRect().Size();
    if (layoutChanged || measuredVersion_ != Shared<SceneGraph>().Version()) {
        const Rect before = reach_;
        Measure();
        // Content that has become shorter must not leave the view showing nothing.
        const bool shrank = glm::any(glm::lessThan(reach_.Size(), before.Size() - kLeastDistance));
        // Anything that is still moving or held is left alone; coasting pulls itself back.
        if (shrank && !grip_ && !spring_ && !coasting_) Shift(-Overshoot(), movement);
    }
    if (!scrollBar_) return;
    const float length = reach_.Size()[MainAxis()];
    const float shown = clipSize[MainAxis()];
    // A share of 1 makes the bar hide its track.
    scrollBar_->Show(*this, ScrollFraction(), length > shown + kLeastDistance ? shown / length : 1);
}

// The place that the template gave the clip is always within reach, so short content stays where it was put.
void ScrollView::Measure() {
    const Panel& panel = *GetPanel();
    const Rect content = Grown(Flattened(WidgetBounds(Owner(), Owner())), Vec2(padding_));
    // Taking off the clip offset gives the clip's place before scrolling, so scrolling itself does
    // not change the reach.
    reach_ = Union(content, Moved(panel.ClipRect(), -panel.ClipOffset()));
    measuredVersion_ = Shared<SceneGraph>().Version();
}

std::optional<Vec2> ScrollView::PointInParent(const Touch& touch) const {
    const std::optional<Vec2> point = PointOnPlane(Owner(), touch.ray);
    // Measured in the parent's space, because the object's own space moves with every shift and
    // would cancel part of the finger's motion.
    return point ? std::optional(*point + Vec2(Owner().LocalPosition())) : std::nullopt;
}

Vec2 ScrollView::Overshoot(Vec2 shift) const {
    const Vec2 toCover = GetPanel()->ConstrainOffset({Vec3(reach_.Min() + shift, 0), Vec3(reach_.Max() + shift, 0)});
    // ConstrainOffset gives the way back into the clip, so the overshoot is its opposite.
    // Directions that do not scroll count as zero.
    return -Along(toCover, movement);
}

void ScrollView::Shift(Vec2 shift, Axes axes) {
    shift = Along(shift, axes);
    Owner().SetLocalPosition(Owner().LocalPosition() + Vec3(shift, 0));
    GetPanel()->SetClipOffset(GetPanel()->ClipOffset() - shift);
}

}  // namespace engine
