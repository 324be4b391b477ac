/*
 * Maps the pointer's x on the track to a value and shows it through the fill and the thumb, either
 * of which may be absent. SetValue stays silent; the event comes from OnPointerDrag, which a press
 * also goes through.
 */
#include "engine/ui/slider.h"

#include "engine/scene/scene.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_input.h"

namespace engine {

void Slider::Describe(Schema<Slider>& schema) {
    schema.Optional("value", &Slider::value_)
        .Optional("fill", &Slider::fill_)
        .Optional("thumb", &Slider::thumb_)
        .Optional("onChange", &Slider::onChange)
        .Check(&Slider::Track);
}

void Slider::SetValue(float value) {
    value_ = Clamp01(value);
    if (fill_) fill_->SetFillAmount(value_);
    if (thumb_) {
        const Rect track = Track();
        thumb_->SetLocalPosition({track.x + track.width * value_, track.Center().y, 0});
    }
}

Rect Slider::Track() const {
    return Require(Get<Widget>(), "the widget that is its track").LocalRect();
}

void Slider::OnPointerPress(bool pressed, const Touch& touch) {
    if (pressed) OnPointerDrag(touch);
}

void Slider::OnPointerDrag(const Touch& touch) {
    const std::optional<Vec2> point = PointOnPlane(Owner(), touch.ray);
    if (!point) return;
    const Rect track = Track();
    const float before = value_;
    // On a track from -100 to 100, a pointer at 50 gives 0.75.
    SetValue(InverseLerp(track.x, track.Max().x, point->x));
    // Compares clamped values, so dragging on beyond an end raises nothing more.
    if (value_ != before) onChange.Raise(*this, value_);
}

}  // namespace engine
