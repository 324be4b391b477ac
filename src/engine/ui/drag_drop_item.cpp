/*
 * Drags an object by keeping the point gripped at the press under the pointer.
 */
#include "engine/ui/drag_drop_item.h"

#include "engine/ui/ui_input.h"

namespace engine {

void DragDropItem::OnPointerPress(bool pressed, const Touch& touch) {
    grip_ = pressed ? PointOnPlane(Owner(), touch.ray) : std::nullopt;
}

void DragDropItem::OnPointerDrag(const Touch& touch) {
    const std::optional<Vec2> point = PointOnPlane(Owner(), touch.ray);
    // Both points are in the object's own coordinates: with the grip at (10, 0) and the pointer
    // now at (25, 0), its origin moves to its local (15, 0).
    if (grip_ && point) Owner().SetPosition(Owner().ToWorld(Vec3(*point - *grip_, 0)));
}

}  // namespace engine
