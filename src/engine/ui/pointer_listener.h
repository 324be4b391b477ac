#pragma once

#include "engine/input/input.h"

namespace engine {

/// A pointer as the interface sees it. Screen positions are in pixels from the lower left corner.
struct Touch {
    int pointerId = Pointer::kPrimary;
    Vec2 position{0};
    Vec2 delta{0};  ///< since the last event of this pointer
    Vec2 pressPosition{0};
    Ray ray;  ///< through `position`, from the camera that saw the press
};

/// Implemented by a component that wants the events of the `TouchArea` on its object. It hears them while it runs.
/// The object that was pressed gets the whole gesture, wherever the pointer goes; a drag never ends in a click.
class PointerListener {
public:
    virtual void OnPointerHover(bool /*over*/) {}
    virtual void OnPointerPress(bool /*pressed*/, const Touch&) {}
    /// After the release.
    virtual void OnPointerClick() {}
    /// After the second click.
    virtual void OnPointerDoubleClick() {}
    virtual void OnPointerDragStart(const Touch&) {}
    virtual void OnPointerDrag(const Touch&) {}
    /// Before the release.
    virtual void OnPointerDragEnd(const Touch&) {}
    /// True keeps its drags from the scroll view that it lies in.
    virtual bool KeepsDrags() const { return false; }

protected:
    ~PointerListener() = default;
};

}  // namespace engine
