#pragma once

#include <cstdint>
#include <optional>

#include "engine/scene/object.h"

namespace engine {

class Camera;
class Panel;
class Widget;

/// Distances below this are rounding errors, which are not worth a move.
inline constexpr float kLayoutTolerance = 0.01f;

/// A component that places or sizes things. All that are running get their turn after the frame's late calls, so
/// whatever is made in a frame is in its place when that frame is drawn.
class Layout : public Component {
public:
    /// Tells whether it changed anything, in which case those that may depend on it get another turn.
    virtual bool Arrange() { return false; }
    /// Once all have had their turns.
    virtual void Settle(bool /*layoutChanged*/) {}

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
    /// In the space of its object's parent. Empty while there is nothing to follow. Without a target, `wholeScreen`
    /// takes all of the screen, not only the camera's letterboxed view of it.
    std::optional<Rect> TargetRect(bool wholeScreen = false);
    /// Tells whether that is another place than before.
    bool MoveTo(Vec2 localPosition);

private:
    /// All that the screen's place in a space depends on.
    struct ViewStamp {
        Ref<const Object> space;
        std::uint32_t spacePose, cameraPose;
        Rect pixels, followed;
        float lens;

        bool operator==(const ViewStamp&) const = default;
    };

    struct View {
        Ref<Camera> camera;
        ViewStamp stamp;
        Rect rect;
    };

    std::optional<Rect> ScreenRect(const Object& seen, const Object& space, bool wholeScreen = false);

    Ref<Object> target_;
    Ref<Widget> targetWidget_;
    std::optional<View> view_;
};

}  // namespace engine
