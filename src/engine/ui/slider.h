#pragma once

#include "engine/scene/event.h"
#include "engine/ui/control.h"

namespace engine {

class Graphic;

/// Lets the player choose a value from 0 to 1 along the width of its widget.
class Slider : public Control {
public:
    static void Describe(Schema<Slider>& schema);

    float Value() const { return value_; }
    /// Raises no event.
    void SetValue(float value);

    /// Raised when the player moves it. Offers the new value.
    Event onChange;

private:
    Rect Track() const;
    void OnEnable() override { SetValue(value_); }
    void OnLateFrame() override { SetValue(value_); }
    void OnPointerPress(bool pressed, const Touch& touch) override;
    void OnPointerDrag(const Touch& touch) override;
    bool KeepsDrags() const override { return true; }

    float value_ = 1;
    Ref<Graphic> fill_;
    Ref<Object> thumb_;
};

}  // namespace engine
