#pragma once

#include "engine/ui/control.h"

namespace engine {

class ScrollView;
class Widget;

/// Shows and sets the place of the `ScrollView` that names it. Its own widget is the track, along whose longer side the
/// thumb runs. It fades out while there is nothing to scroll.
class ScrollBar : public Control {
public:
    static void Describe(Schema<ScrollBar>& schema);

    /// From 0 at the top or left to 1 at the other end.
    float Value() const { return value_; }
    /// Scrolls the view.
    void SetValue(float value);

    /// For the scroll view: where it is, and which share of its content it shows.
    void Show(ScrollView& view, float value, float share);

private:
    void OnEnable() override { PlaceThumb(); }
    Widget& Track() const;
    void PlaceThumb() const;
    void OnPointerPress(bool pressed, const Touch& touch) override;
    void OnPointerDrag(const Touch& touch) override;
    bool KeepsDrags() const override { return true; }

    Ref<Widget> thumb_;
    Ref<ScrollView> view_;
    float value_ = 0;
    float grip_ = 0;  // from the centre of the thumb to the pointer
};

}  // namespace engine
