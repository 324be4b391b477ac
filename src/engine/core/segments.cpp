#include "engine/core/segments.h"

namespace engine {

bool SegmentMeetsBox(Vec3 from, Vec3 to, const Bounds& box) {
    // The share of the way along the line at which it enters every slab, and the share at which it leaves one.
    float enter = 0, leave = 1;
    const Vec3 way = to - from;
    for (int axis = 0; axis < 3; ++axis) {
        if (way[axis] == 0) {
            if (from[axis] < box.min[axis] || from[axis] > box.max[axis]) return false;
            continue;
        }
        float near = (box.min[axis] - from[axis]) / way[axis], far = (box.max[axis] - from[axis]) / way[axis];
        if (near > far) std::swap(near, far);
        enter = std::max(enter, near);
        leave = std::min(leave, far);
        if (enter > leave) return false;
    }
    return true;
}

bool SegmentMeetsTriangle(Vec3 from, Vec3 to, const std::array<Vec3, 3>& corners) {
    const Vec3 way = to - from;
    const Vec3 edge1 = corners[1] - corners[0], edge2 = corners[2] - corners[0];
    const Vec3 across = glm::cross(way, edge2);
    const float facing = glm::dot(edge1, across);
    // A line in the triangle's plane passes along it, not through it.
    if (std::abs(facing) < 1e-12f) return false;
    const Vec3 offset = from - corners[0];
    const float u = glm::dot(offset, across) / facing;
    if (u < 0 || u > 1) return false;
    const Vec3 up = glm::cross(offset, edge1);
    const float v = glm::dot(way, up) / facing;
    if (v < 0 || u + v > 1) return false;
    const float along = glm::dot(edge2, up) / facing;
    return along >= 0 && along <= 1;
}

}  // namespace engine
