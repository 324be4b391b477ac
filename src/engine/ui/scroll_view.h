#pragma once

#include <cstdint>
#include <optional>

#include "engine/ui/layout.h"
#include "engine/ui/pointer_listener.h"
#include "engine/ui/side.h"

namespace engine {

class ScrollBar;

/// Scrolls what is under it behind the clip of the `Panel` on its object, by moving that object and, the other way,
/// the clip offset. A drag or the wheel anywhere inside the clip moves it, as far as its content reaches.
class ScrollView : public Layout {
public:
    static void Describe(Schema<ScrollView>& schema);

    Ref<Panel> GetPanel() const;

    /// Shows the start of the content.
    void ResetPosition();
    /// Moves the content, in the units of its parent.
    void MoveRelative(Vec3 shift);
    /// Glides to a local position; the greater the strength, the faster.
    void SpringTo(Vec3 localPosition, float strength);
    /// From 0 at the top or left to 1 at the other end.
    float ScrollFraction() const;
    void SetScrollFraction(float fraction);
    bool IsDragging() const { return grip_.has_value(); }

    /// For `UiInput`.
    void BeginDrag(const Touch& touch);
    void Drag(const Touch& touch);
    void EndDrag();
    void TurnWheel(float notches);

    void Settle(bool layoutChanged) override;

    Axes movement = Axes::Vertical;

private:
    struct Spring {
        Vec2 target;
        float strength;
    };

    void CheckPanel() const;
    void OnCreate() override;
    void OnDisable() override;
    void OnFrame() override;
    void Coast(float seconds);
    void Stop();
    void Measure();
    std::optional<Vec2> PointInParent(const Touch& touch) const;
    /// How far the content would be past its ends after that shift.
    Vec2 Overshoot(Vec2 shift = Vec2(0)) const;
    int MainAxis() const { return movement == Axes::Horizontal ? 0 : 1; }
    void Shift(Vec2 shift, Axes axes);

    Ref<ScrollBar> scrollBar_;
    float padding_ = 0;

    mutable Ref<Panel> panel_;
    Rect reach_;  // what the clip may show, in the panel's space
    std::uint64_t measuredVersion_ = 0;
    std::optional<Vec2> grip_;  // where the finger last was, in the parent's space
    Vec2 dragged_{0};           // in this frame
    Vec2 velocity_{0};
    std::optional<Spring> spring_;
    bool coasting_ = false;
};

}  // namespace engine
