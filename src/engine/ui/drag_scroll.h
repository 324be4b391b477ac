#pragma once

#include "engine/ui/control.h"

namespace engine {

class ScrollView;

/// Makes its object a handle for a scroll view that it need not lie in. What does lie in one drags it without this.
class DragScroll : public Control {
public:
    static void Describe(Schema<DragScroll>& schema);

    /// When empty, the nearest above it.
    Ref<ScrollView> scrollView;
};

}  // namespace engine
