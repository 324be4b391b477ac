#pragma once

#include <optional>

#include "engine/scene/object.h"

namespace engine {

class Panel;
class Widget;

/// A component that places or sizes things. All that are running get their turn after the frame's late calls, so
/// whatever is made in a frame is in its place when that frame is drawn.
class Layout : public Component {
public:
    /// Tells whether it changed anything, in which case those that may depend on it get another turn.
    virtual bool Arrange() = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

/// Arranges everything at once, for code that must measure what it has just made.
void ArrangeUi();

/// A layout that keeps to the rectangle of a target: a widget, a panel's clip or a camera's view. Without a target it
/// keeps to the view of its own camera, that is, to the screen.
class Follower : public Layout {
public:
    static void Describe(Schema<Follower>& schema);

    Ref<Object> Target() const { return target_; }
    void SetTarget(const Ref<Object>& target);

protected:
    /// In the space of its object's parent. Empty while there is nothing to follow.
    std::optional<Rect> TargetRect();
    /// Tells whether that is another place than before.
    bool MoveTo(Vec2 localPosition);

private:
    Ref<Object> target_;
    Ref<Widget> targetWidget_;
};

}  // namespace engine
