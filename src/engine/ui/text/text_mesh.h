#pragma once

#include "engine/ui/paint/widget_mesh.h"
#include "engine/ui/side.h"
#include "engine/ui/text/text_layout.h"

namespace engine {

/// Turns laid-out text into quads whose texels fall on the screen's pixels.
class TextMesher {
public:
    /// One coat of paint: the shadow, the outline or the letters themselves.
    struct Coat {
        Vec2 offset{0};
        float outline = 0;
        std::optional<Color> color{};  ///< none for each letter's own
    };

    TextMesher(const TextLayout& layout, const Rect& box, Side alignment, float pixelsPerUnit);

    void Add(WidgetMesh& mesh, const Coat& coat) const;

private:
    const TextLayout& layout_;
    Rect box_;
    Vec2 alignment_;
    float scale_;
};

}  // namespace engine
