#pragma once

#include "engine/ui/layout.h"
#include "engine/ui/side.h"

namespace engine {

/// Puts the active children of its object into cells, in their order, rightwards and downwards.
///
/// It does so at its start and then disables itself: `SetEnabled(true)` asks for one more layout before the frame is
/// drawn.
class Grid : public Layout {
public:
    static void Describe(Schema<Grid>& schema);

    /// Lays the children out at once.
    void Reposition();
    bool Arrange() override;

    /// The distance from one child to the next.
    Vec2 cell{200, 200};
    /// The direction in which a line runs.
    Axes direction = Axes::Vertical;
    /// The children in one line; 0 for no limit.
    int perLine = 0;
    /// Which of the cells lies at the grid's own position.
    Side pivot = Side::TopLeft;

private:
    void OnEnable() override;
    void OnFirstFrame() override { started_ = true; }
    int CountActiveChildren() const;
    void MoveToClipStart();

    bool startAtClip_ = false;
    bool started_ = false;
    bool requested_ = false;
    int placed_ = 0;
};

}  // namespace engine
