#pragma once

#include <array>

#include "engine/core/maths.h"

namespace engine {

/// The straight line between two points.
struct Segment {
    Vec3 from{0}, to{0};
};

/// Whether the straight line between two points passes through the box, its surface included.
bool SegmentMeetsBox(Vec3 from, Vec3 to, const Bounds& box);
/// Whether the straight line between two points passes through the triangle, from either side.
bool SegmentMeetsTriangle(Vec3 from, Vec3 to, const std::array<Vec3, 3>& corners);

}  // namespace engine
