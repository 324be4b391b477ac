/*
 * Lays children out in cells when asked to or when the number of active ones has changed.
 * `OnEnable()` sets `requested_`, `Arrange()` answers it through `Reposition()` and, once the
 * first frame has come, disables the grid, so that enabling it starts another round. `placed_`
 * remembers only a count, so a swap that leaves the count equal needs a new request.
 */
#include "engine/ui/grid.h"

#include "engine/scene/scene.h"
#include "engine/ui/panel.h"

namespace engine {

void Grid::Describe(Schema<Grid>& schema) {
    schema.Optional("cell", &Grid::cell)
        .Optional("direction", &Grid::direction)
        .Optional("perLine", &Grid::perLine)
        .Optional("pivot", &Grid::pivot)
        .Optional("startAtClip", &Grid::startAtClip_);
}

void Grid::Reposition() {
    requested_ = false;
    if (startAtClip_) MoveToClipStart();
    placed_ = CountActiveChildren();
    if (placed_ == 0) return;

    const int lineLength = perLine > 0 ? perLine : placed_;
    const auto offsetOf = [this](int along, int line) {
        return direction == Axes::Vertical ? Vec2(line, -along) * cell : Vec2(along, -line) * cell;
    };
    // The way from the first cell to the far corner. Five children with `perLine` 2, running down
    // in cells of 200, give (400, -200).
    const Vec2 extent = offsetOf(std::min(lineLength, placed_) - 1, (placed_ - 1) / lineLength);
    // Lines go down from the top, hence `1 - y`. With the extent above, a pivot in the middle puts
    // the first cell at (-200, 100).
    const Vec2 first = -extent * Vec2(FractionOf(pivot).x, 1 - FractionOf(pivot).y);
    for (int i = 0, place = 0; i < Owner().ChildCount(); ++i) {
        Object& child = *Owner().Child(i);
        // Inactive children take no cell, so `place` counts apart from `i`.
        if (!child.IsActiveSelf()) continue;
        child.SetLocalPosition(Vec3(first + offsetOf(place % lineLength, place / lineLength), child.LocalPosition().z));
        ++place;
    }
}

// It stays on until its first frame, because the hooks of that frame often bring its children.
bool Grid::Arrange() {
    const bool due = requested_ || placed_ != CountActiveChildren();
    if (due) Reposition();
    if (started_) SetEnabled(false);
    return due;
}

void Grid::OnEnable() {
    Layout::OnEnable();
    requested_ = true;
}

// A limited line is centred across the clip; along the way it grows, the first cell touches the clip's edge.
void Grid::MoveToClipStart() {
    const Ref<Panel> panel = Owner().Parent() ? Owner().Parent()->Get<Panel>() : nullptr;
    const Rect clip = Require(panel, "the Panel on the grid's parent").ClipRect();
    const Vec2 inwards(1, -1);
    Vec2 start = PointOf(clip, Side::TopLeft) + inwards * cell * 0.5f;
    const int along = direction == Axes::Vertical ? 1 : 0;
    // A downward line of 3 in cells of 200 starts 200 above the clip's centre, so that its middle
    // cell lies on it.
    if (perLine > 0) {
        start[along] = clip.Center()[along] - inwards[along] * cell[along] * (perLine - 1) * 0.5f;
    } else {
        start[1 - along] = clip.Center()[1 - along];
    }
    Owner().SetLocalPosition(Vec3(start - panel->ClipOffset(), Owner().LocalPosition().z));
}

int Grid::CountActiveChildren() const {
    int count = 0;
    for (int i = 0; i < Owner().ChildCount(); ++i) count += Owner().Child(i)->IsActiveSelf();
    return count;
}

}  // namespace engine
