/*
 * Keeps a panel's depth, alpha and clip, and calls Invalidate on the shared UiTree when the depth
 * changes or the panel is switched on or off. Changes of alpha and clip only set fields.
 */
#include "engine/ui/panel.h"

#include "engine/scene/scene.h"
#include "engine/ui/paint/ui_tree.h"

namespace engine {

void Panel::Describe(Schema<Panel>& schema) {
    schema.Optional("depth", &Panel::depth_)
        .Optional("alpha", &Panel::alpha_)
        .Optional("clip", &Panel::clipSize_)
        .Optional("clipCenter", &Panel::clipCenter_)
        .Optional("clipOffset", &Panel::clipOffset_)
        .Optional("softness", &Panel::clipSoftness_);
}

void Panel::SetDepth(int depth) {
    if (std::exchange(depth_, depth) != depth) Shared<UiTree>().Invalidate();
}

Rect Panel::ClipRect() const {
    const Vec2 min = clipCenter_ + clipOffset_ - clipSize_ * 0.5f;
    return {min.x, min.y, clipSize_.x, clipSize_.y};
}

void Panel::SetClipRange(Vec4 range) {
    clipCenter_ = {range.x, range.y};
    clipSize_ = {range.z, range.w};
    clipOffset_ = Vec2(0);
}

Vec3 Panel::ConstrainOffset(const Bounds& bounds) const {
    Vec3 offset(0);
    if (!Clips()) return offset;
    const Rect clip = ClipRect();
    for (int axis = 0; axis < 2; ++axis) {
        // Every shift between the two that make a pair of edges meet will do.
        const float toMin = clip.Min()[axis] - bounds.min[axis];
        const float toMax = clip.Max()[axis] - bounds.max[axis];
        // Zero wins when it lies between the two. With a clip from 0 to 100, bounds of 120 to 160
        // give -120 and -60, so the shift is -60; bounds of 10 to 210 give -10 and -110, so it is
        // -10.
        offset[axis] = std::clamp(0.0f, std::min(toMin, toMax), std::max(toMin, toMax));
    }
    return offset;
}

void Panel::OnCreate() {
    // Taken once here and not in OnEnable, so switching the panel off and on keeps its turn.
    openingOrder_ = Shared<UiTree>().NextOpening();
}

void Panel::OnEnable() {
    Shared<UiTree>().Invalidate();
}

void Panel::OnDisable() {
    Shared<UiTree>().Invalidate();
}

}  // namespace engine
