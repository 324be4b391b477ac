#pragma once

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/maths.h"

namespace engine {

class Texture;

/// What a widget draws, in its object's space: convex quads from one texture. The widget's colour and pose are not in
/// it, so that fading and moving cost no new mesh.
struct WidgetMesh {
    struct Corner {
        Vec2 position;
        Vec2 uv;  ///< from the texture's top left
    };

    struct Quad {
        std::array<Corner, 4> corners;
        /// In place of the widget's colour, but for its alpha.
        std::optional<Color> color;
    };

    void Clear();
    /// `uv` is given from its top left corner, as textures are.
    void Add(const Rect& rect, const Rect& uv, std::optional<Color> color = std::nullopt);
    /// Cuts away all that lies behind the line through `point`, as seen from where `normal` points.
    void Cut(Vec2 point, Vec2 normal);

    std::shared_ptr<Texture> texture;
    std::vector<Quad> quads;
    /// Its texels match the screen's pixels, provided that its origin is put on a pixel's corner.
    bool pixelAligned = false;
};

/// Counts the work that the toolkit takes care to avoid.
struct UiStatistics {
    int textLayouts = 0;
    int tessellations = 0;
    /// Of the last frame that was drawn.
    int widgetsDrawn = 0;
    int batches = 0;
};

}  // namespace engine
