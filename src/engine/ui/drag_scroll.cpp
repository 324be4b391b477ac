/*
 * Describes the one optional field; the touch handling comes from `Control`.
 */
#include "engine/ui/drag_scroll.h"

#include "engine/scene/scene.h"
#include "engine/ui/scroll_view.h"

namespace engine {

void DragScroll::Describe(Schema<DragScroll>& schema) {
    schema.Optional("scrollView", &DragScroll::scrollView);
}

}  // namespace engine
