#pragma once

#include <optional>

#include "engine/ui/control.h"

namespace engine {

/// Makes its object follow the pointer that drags it, also when it gets another parent meanwhile. It stays where it is
/// dropped.
class DragDropItem : public Control {
public:
    bool IsDragging() const { return grip_.has_value(); }

private:
    void OnDisable() override { grip_.reset(); }
    void OnPointerPress(bool pressed, const Touch& touch) override;
    void OnPointerDrag(const Touch& touch) override;
    bool KeepsDrags() const override { return true; }

    std::optional<Vec2> grip_;  // the point of the object that the pointer holds
};

}  // namespace engine
