#pragma once

#include <optional>
#include <vector>

#include "engine/core/system.h"
#include "engine/scene/object.h"
#include "engine/ui/pointer_listener.h"

namespace engine {

class Camera;
class ScrollView;
class TextInput;

/// Turns the pointers into events for the interface, at the start of each frame, and answers questions about them.
/// Reach it with `Shared<UiInput>()`.
class UiInput : public System {
public:
    UiInput() : System(SystemOrder::Ui) {}

    /// The object whose `TouchArea` would take a touch at that point of the screen.
    Ref<Object> HitAt(Vec2 screenPoint) const;
    bool IsPointerOverUi() const;
    /// The ray of the last pointer event.
    const Ray& LastRay() const { return lastRay_; }
    /// Whether the mouse rests on that object.
    bool IsHovered(const Object& object) const { return hovered_ == &object; }

    Ref<TextInput> FocusedInput() const { return focused_; }
    /// Empty takes the focus away.
    void Focus(const Ref<TextInput>& input) { focused_ = input; }

    /// Gives an object's listeners a click without a pointer, as a controller's button does.
    static void Click(const Ref<Object>& object);

    /// Calls `poll` in every frame before any event is delivered, until its owner is gone. Code that reads the raw
    /// pointer uses this to see the interface as it was before this frame's click.
    void PollBeforeEvents(Callback<> poll) { polls_.push_back(std::move(poll)); }

private:
    /// One pointer, from its press to its release.
    struct Gesture {
        Touch touch;
        Ref<Object> target;
        Ref<Camera> camera;
        Ref<ScrollView> scrollView;
        bool dragging = false;
    };

    void OnInput() override;
    void Hover(const Pointer& pointer);
    void Press(const Pointer& pointer);
    void Move(Gesture& gesture, Vec2 position);
    void Release(const Gesture& gesture);
    void TurnWheel(Vec2 position, float notches) const;

    std::vector<Gesture> gestures_;
    std::vector<Callback<>> polls_;
    Ray lastRay_;
    Ref<Object> hovered_;
    Ref<Object> lastClicked_;
    double lastClickTime_ = 0;
    Ref<TextInput> focused_;
};

/// The camera through which an object of the interface is seen; empty when there is none.
Ref<Camera> UiCameraOf(const Object& object);

/// Where a ray meets the plane of an object's widgets, in that object's space.
std::optional<Vec2> PointOnPlane(const Object& object, const Ray& ray);

}  // namespace engine
