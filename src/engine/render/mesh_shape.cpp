/*
 * Builds the vertices and indices of simple shapes and checks such arrays for consistency. Box and
 * Quad are made of AddFace calls, each appending four vertices of its own and two triangles;
 * Capsule joins rings of vertices and alone fills in normals. The builders do not call Check
 * themselves.
 */
#include "engine/core/error.h"
#include "engine/render/mesh.h"

namespace engine {
namespace {

/// Adds a rectangle that is seen from the front with `right` to the right and `up` upward; both reach from its centre.
void AddFace(MeshShape& shape, Vec3 center, Vec3 right, Vec3 up) {
    const auto first = static_cast<std::uint32_t>(shape.positions.size());
    for (const Vec2& uv : {Vec2(0, 1), Vec2(0, 0), Vec2(1, 0), Vec2(1, 1)}) {
        shape.positions.push_back(center + right * (uv.x * 2 - 1) + up * (1 - uv.y * 2));
        shape.uvs.push_back(uv);
    }
    // Seen from the front both triangles run clockwise: lower left, upper left, upper right, then
    // lower left, upper right, lower right.
    shape.indices.insert(shape.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}

}  // namespace

MeshShape MeshShape::Box(Vec3 center, Vec3 size) {
    MeshShape shape;
    const Vec3 half = glm::abs(size) * 0.5f;
    for (const Vec3& outward : {kRight, -kRight, kUp, -kUp, kForward, -kForward}) {
        // The top and bottom faces need another up, as the cross product of parallel vectors is
        // zero.
        const Vec3 up = outward.y == 0 ? kUp : kForward;
        AddFace(shape, center + outward * half, glm::cross(outward, up) * half, up * half);
    }
    return shape;
}

MeshShape MeshShape::Capsule(float radius, float height) {
    constexpr std::uint32_t kSides = 20, kCapBands = 6, kRing = kSides + 1, kRings = 2 * (kCapBands + 1);
    // The height includes both caps: radius 0.5 and height 2 leave 0.5 on each side of the centre.
    // A height below twice the radius gives a sphere.
    const float halfShaft = std::max(height / 2 - radius, 0.0f);
    MeshShape shape;
    for (std::uint32_t ring = 0; ring < kRings; ++ring) {
        // The equator comes twice, once for each cap.
        const bool upper = ring <= kCapBands;
        const float down = static_cast<float>(upper ? ring : ring - 1) / (2 * kCapBands);
        for (std::uint32_t side = 0; side < kRing; ++side) {
            // The last vertex of a ring repeats the first one's place with 1 instead of 0, so the
            // texture does not run backward across the seam.
            const float round = static_cast<float>(side) / kSides;
            const Vec3 normal = FromEuler({down * 180, -round * 360, 0}) * kUp;
            shape.positions.push_back(normal * radius + kUp * (upper ? halfShaft : -halfShaft));
            shape.normals.push_back(normal);
            shape.uvs.emplace_back(round, down);
            if (ring == 0 || side == 0) continue;
            const std::uint32_t here = ring * kRing + side, above = here - kRing;
            shape.indices.insert(shape.indices.end(), {here - 1, above - 1, above, here - 1, above, here});
        }
    }
    return shape;
}

MeshShape MeshShape::Quad() {
    MeshShape shape;
    AddFace(shape, Vec3(0), kRight * 0.5f, kUp * 0.5f);
    return shape;
}

void MeshShape::Check() const {
    // An empty array means that the shape has no such values.
    for (const std::size_t size : {normals.size(), uvs.size(), colors.size()}) {
        if (size != 0 && size != positions.size())
            throw Error("{} values do not fit {} vertices", size, positions.size());
    }
    if (indices.size() % 3 != 0) throw Error("{} indices do not make whole triangles", indices.size());
    for (const std::uint32_t index : indices) {
        if (index >= positions.size()) throw Error("there is no vertex {}", index);
    }
}

}  // namespace engine
