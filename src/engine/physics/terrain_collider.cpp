#include "engine/physics/collider.h"
#include "engine/physics/geometry.h"
#include "engine/scene/scene.h"

namespace engine {

void TerrainCollider::Describe(Schema<TerrainCollider>& schema) {
    schema.Optional("size", &TerrainCollider::size_)
        .Optional("columns", &TerrainCollider::columns_)
        .Optional("heights", &TerrainCollider::heights_)
        .Check(&TerrainCollider::CheckGrid);
}

void TerrainCollider::CheckGrid() const {
    if (columns_ < 2 || Rows() < 2 || heights_.size() % columns_ != 0 || size_.x <= 0 || size_.y <= 0) {
        throw Error("a terrain needs a size and a full grid of at least 2 by 2 heights");
    }
}

Solid TerrainCollider::GetSolid() const {
    const auto [lowest, highest] = std::ranges::minmax(heights_);
    const Vec3 half(size_.x / 2, (highest - lowest) / 2, size_.y / 2);
    return {.center = Owner().Position() + kUp * lowest + half, .core = half};
}

float TerrainCollider::HeightAt(Vec3 point) const {
    const Vec3 local = point - Owner().Position();
    const Vec2 grid = Vec2(local.x, local.z) / CellSize();
    const int column = std::clamp(FloorToInt(grid.x), 0, columns_ - 2);
    const int row = std::clamp(FloorToInt(grid.y), 0, Rows() - 2);
    const auto along = [&](int z) {
        return Lerp(heights_[z * columns_ + column], heights_[z * columns_ + column + 1], grid.x - column);
    };
    return Owner().Position().y + Lerp(along(row), along(row + 1), grid.y - row);
}

Vec3 TerrainCollider::NormalAt(Vec3 point) const {
    constexpr float kProbe = 0.05f;
    const auto drop = [&](Vec3 axis) { return HeightAt(point - axis * kProbe) - HeightAt(point + axis * kProbe); };
    return Normalized({drop(kRight), 2 * kProbe, drop(kForward)});
}

// The ground is taken as flat under the solid's lowest point.
Separation TerrainCollider::Measure(const Solid& solid) const {
    const Vec3 foot(solid.center.x, solid.GetBounds().min.y, solid.center.z);
    const Vec3 ground(foot.x, HeightAt(foot), foot.z);
    const Vec3 normal = NormalAt(foot);
    return {glm::dot(foot - ground, normal), normal, ground};
}

std::optional<std::pair<float, Vec3>> TerrainCollider::Cast(Vec3 from, Vec3 to) const {
    return geometry::Cast(from, to, geometry::HeightGrid{GetSolid().center, CellSize(), columns_, heights_});
}

}  // namespace engine
