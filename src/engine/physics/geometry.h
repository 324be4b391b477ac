#pragma once

#include <optional>
#include <span>
#include <utility>

#include "engine/physics/collider.h"

// Queries on shapes, answered by Bullet's collision library. None of them allocates.
namespace engine::geometry {

struct HeightGrid {
    /// The middle of the box around it.
    Vec3 center;
    Vec2 cellSize;
    int columns;
    std::span<const float> heights;
};

inline bool Touch(const Bounds& a, const Bounds& b) {
    return glm::all(glm::lessThanEqual(a.min, b.max)) && glm::all(glm::lessThanEqual(b.min, a.max));
}

Separation Measure(const Solid& first, const Solid& second);

/// The distances between which a ray is in or just around the bounds.
std::optional<std::pair<float, float>> Clip(const Ray& ray, float maxDistance, const Bounds& bounds);

/// The share of the way at which a segment first meets the shape, and the normal there.
std::optional<std::pair<float, Vec3>> Cast(Vec3 from, Vec3 to, const Solid& solid);
std::optional<std::pair<float, Vec3>> Cast(Vec3 from, Vec3 to, const HeightGrid& grid);

}  // namespace engine::geometry
