/*
 * Works out where an object takes touches: the given size comes first, then the widget's
 * rectangle, then the panel's clip.
 */
#include "engine/ui/touch_area.h"

#include "engine/scene/scene.h"
#include "engine/ui/geometry.h"
#include "engine/ui/panel.h"
#include "engine/ui/widget.h"

namespace engine {

void TouchArea::Describe(Schema<TouchArea>& schema) {
    schema.Optional("size", &TouchArea::size_)
        .Optional("center", &TouchArea::center_)
        .Optional("padding", &TouchArea::padding_);
}

Rect TouchArea::LocalRect() const {
    Rect rect;
    if (size_) {
        rect = Rect::Between(center_ - *size_ * 0.5f, center_ + *size_ * 0.5f);
    } else if (const Ref<Widget> widget = Get<Widget>()) {
        rect = widget->LocalRect();
    } else if (const Ref<Panel> panel = Get<Panel>()) {
        rect = panel->ClipRect();
    }
    // The padding applies whichever source was used: 10 around a given size of 100 by 40 makes it
    // 120 by 60.
    return Grown(rect, Vec2(padding_));
}

}  // namespace engine
