#pragma once

#include "engine/ui/layout.h"
#include "engine/ui/side.h"

namespace engine {

class Anchor;

/// Makes its object's widget, or else its panel's clip, cover the screen or a target, for as long as it is enabled.
/// Beside an `Anchor` it only sets the size.
class Stretch : public Follower {
public:
    static void Describe(Schema<Stretch>& schema);

    bool Arrange() override;

    Axes axes = Axes::Both;
    /// How far inside the target's edges it stays: left, top, right, bottom.
    Vec4 margin{0};
    /// How much of the room within the margins it takes, about the middle.
    Vec2 share{1};

private:
    void OnEnable() override;
    bool FitWidget(const Rect& area);
    bool FitClip(const Rect& area);

    Ref<Widget> widget_;
    Ref<Panel> panel_;
    Ref<Anchor> anchor_;
};

}  // namespace engine
