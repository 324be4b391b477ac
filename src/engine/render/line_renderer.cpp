/*
 * Draws a list of points as a ribbon that faces the camera, and reports the box around those
 * points. Both methods fetch points through WorldPoint, so `worldSpace` is applied in one place
 * and nothing is cached.
 */
#include "engine/render/line_renderer.h"

#include "engine/render/draw_list.h"
#include "engine/render/ribbon.h"
#include "engine/scene/schema.h"

namespace engine {

void LineRenderer::Describe(Schema<LineRenderer>& schema) {
    schema.Extends<Renderer>()
        .Optional("positions", &LineRenderer::positions)
        .Optional("worldSpace", &LineRenderer::worldSpace)
        .Optional("startWidth", &LineRenderer::startWidth)
        .Optional("endWidth", &LineRenderer::endWidth)
        .Optional("color", &LineRenderer::color);
}

Bounds LineRenderer::WorldBounds() const {
    if (positions.empty()) return Renderer::WorldBounds();
    Bounds bounds{WorldPoint(0), WorldPoint(0)};
    for (std::size_t i = 1; i < positions.size(); ++i) bounds.Include(WorldPoint(i));
    return bounds;
}

void LineRenderer::Submit(DrawList& list) const {
    // A single point would make `last` 0 and `along` a division by zero.
    if (positions.size() < 2) return;
    list.AddTriangles(*this, [&](Geometry& geometry) {
        Ribbon ribbon(geometry);
        const std::size_t last = positions.size() - 1;
        for (std::size_t i = 0; i <= last; ++i) {
            // Runs from the previous point to the next, held at the ends: of three points, the
            // first takes 1 - 0 and the middle one 2 - 0.
            const Vec3 direction = WorldPoint(std::min(i + 1, last)) - WorldPoint(i == 0 ? 0 : i - 1);
            const float along = static_cast<float>(i) / static_cast<float>(last);
            const float width = Lerp(startWidth, endWidth.value_or(startWidth), along);
            ribbon.AddFacing(list.GetView(), WorldPoint(i), direction, width, along, color.At(along));
        }
    });
}

}  // namespace engine
