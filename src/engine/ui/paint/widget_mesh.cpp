/*
 * Builds a widget's quads and trims them along a line, carrying the texture coordinates with the
 * corners.
 */
#include "engine/ui/paint/widget_mesh.h"

#include "engine/ui/geometry.h"

namespace engine {

void WidgetMesh::Clear() {
    texture.reset();
    quads.clear();
    pixelAligned = false;
}

void WidgetMesh::Add(const Rect& rect, const Rect& uv, std::optional<Color> color) {
    if (rect.width <= 0 || rect.height <= 0) return;
    const std::array<Vec2, 4> at = CornersOf(rect);
    const std::array<Vec2, 4> from = CornersOf(uv);
    // Positions grow upwards and uv downwards, so the corners are paired in reverse to keep the
    // picture upright.
    quads.push_back({{{{at[0], from[3]}, {at[1], from[2]}, {at[2], from[1]}, {at[3], from[0]}}}, color});
}

void WidgetMesh::Cut(Vec2 point, Vec2 normal) {
    const std::size_t uncut = quads.size();
    for (std::size_t index = 0; index < uncut; ++index) {
        // A copy, since the push_back below may move the quads.
        const Quad quad = quads[index];
        std::array<Corner, 8> kept;
        std::size_t count = 0;
        for (std::size_t i = 0; i < quad.corners.size(); ++i) {
            const Corner& from = quad.corners[i];
            const Corner& to = quad.corners[(i + 1) % quad.corners.size()];
            const float fromSide = glm::dot(from.position - point, normal);
            const float toSide = glm::dot(to.position - point, normal);
            if (fromSide >= 0) kept[count++] = from;
            // A corner on the line has side 0 and is kept once, with no crossing added. Sides of 3
            // and -1 cross at t = 0.75.
            if (fromSide * toSide < 0) {
                const float t = fromSide / (fromSide - toSide);
                kept[count++] = {Lerp(from.position, to.position, t), Lerp(from.uv, to.uv, t)};
            }
        }
        // A fan of quads, the last of which may have two corners in one place.
        for (std::size_t i = 1; i + 1 < count; i += 2) {
            // Five corners give 0 1 2 3 and 0 3 4 4, a triangle gives 0 1 2 2, and a quad wholly
            // behind the line gives nothing.
            quads.push_back({{kept[0], kept[i], kept[i + 1], kept[std::min(i + 2, count - 1)]}, quad.color});
        }
    }
    quads.erase(quads.begin(), quads.begin() + static_cast<std::ptrdiff_t>(uncut));
}

}  // namespace engine
