#pragma once

#include "engine/ui/widget.h"

namespace engine {

/// The way in which a graphic grows as its fill amount rises. The round ones start at the top.
enum class Fill { Right, Left, Up, Down, Clockwise, Anticlockwise };
std::span<const std::pair<std::string_view, Fill>> EnumNames(Fill);

/// A widget that shows an image, or a part of it as a gauge does.
class Graphic : public Widget {
public:
    static void Describe(Schema<Graphic>& schema);

    /// Always from 0 to 1.
    float FillAmount() const { return Clamp01(fillAmount_); }
    void SetFillAmount(float amount);
    void SetFill(Fill fill);
    /// Gives the widget the image's size in pixels; without an image nothing changes.
    void ResizeToPixels();

private:
    Vec2 ContentSize() const override = 0;
    void Tessellate(WidgetMesh& mesh) final;
    /// Adds the whole image as quads.
    virtual void AddImage(WidgetMesh& mesh) = 0;

    Fill fill_ = Fill::Right;
    float fillAmount_ = 1;
};

}  // namespace engine
