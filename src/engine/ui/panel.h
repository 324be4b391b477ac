#pragma once

#include <cstdint>

#include "engine/scene/object.h"

namespace engine {

/// Gathers the widgets under it into one layer of the interface, which it can fade and clip.
///
/// Outermost panels are ordered by depth, then by when they were opened. A panel inside another never leaves that
/// one's layer: at depth 0 it takes its turn in tree order; above or below 0 it lies over or under all its widgets.
class Panel : public Component {
public:
    static void Describe(Schema<Panel>& schema);

    int Depth() const { return depth_; }
    void SetDepth(int depth);
    float Alpha() const { return alpha_; }
    void SetAlpha(float alpha) { alpha_ = Clamp01(alpha); }

    /// A panel clips once it has a clip size.
    bool Clips() const { return clipSize_ != Vec2(0); }
    /// What it shows, in its own space: the clip's centre moved by the clip offset.
    Rect ClipRect() const;
    /// The same as centre x, centre y, width and height.
    Vec4 ClipRange() const { return {clipCenter_ + clipOffset_, clipSize_}; }
    /// Also returns the clip offset to zero.
    void SetClipRange(Vec4 range);
    /// A scroll view moves its object one way and this the other, so that the clip stays where it is on screen.
    Vec2 ClipOffset() const { return clipOffset_; }
    void SetClipOffset(Vec2 offset) { clipOffset_ = offset; }

    /// How far inside each edge of the clip its content starts to fade.
    Vec2 ClipSoftness() const { return clipSoftness_; }

    /// The shortest shift that brings `bounds`, in the panel's space, inside the clip; along an axis where they are
    /// larger than the clip, the shortest that makes them cover it.
    Vec3 ConstrainOffset(const Bounds& bounds) const;

    /// Greater for a panel that first became active later.
    std::uint64_t OpeningOrder() const { return openingOrder_; }

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

    int depth_ = 0;
    float alpha_ = 1;
    Vec2 clipSize_{0};
    Vec2 clipCenter_{0};
    Vec2 clipOffset_{0};
    Vec2 clipSoftness_{0};
    std::uint64_t openingOrder_ = 0;
};

}  // namespace engine
