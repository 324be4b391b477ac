/*
 * Builds a strip of quads from successive pairs of points, each pair sharing its vertices with the
 * quads on both sides.
 */
#include "engine/render/ribbon.h"

#include "engine/render/draw_list.h"

namespace engine {

void Ribbon::Add(Vec3 top, Vec3 bottom, float along, Color topColor, Color bottomColor) {
    const auto next = static_cast<std::uint32_t>(geometry_.vertices.size());
    geometry_.vertices.push_back({top, {along, 0}, topColor});
    geometry_.vertices.push_back({bottom, {along, 1}, bottomColor});
    if (!std::exchange(started_, true)) return;
    // The first pair only opens the strip. The second, with next at 2, adds triangles 0, 2, 3 and
    // 0, 3, 1.
    geometry_.indices.insert(geometry_.indices.end(), {next - 2, next, next + 1, next - 2, next + 1, next - 1});
}

void Ribbon::AddFacing(const View& view, Vec3 point, Vec3 direction, float width, float along, Color color) {
    // Seen end-on the direction gives no sideways axis, and the ribbon has no width there.
    const Vec3 across = Normalized(glm::cross(Normalized(direction), view.ToEye(point))) * (width / 2);
    Add(point + across, point - across, along, color, color);
}

}  // namespace engine
