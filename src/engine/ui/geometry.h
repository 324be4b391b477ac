/*
 * Pure functions that combine, shift and map rectangles, whose `x` and `y` are their lowest
 * corner.
 */
#pragma once

#include <array>

#include "engine/scene/object.h"

namespace engine {

/// Anticlockwise from the bottom left.
inline std::array<Vec2, 4> CornersOf(const Rect& rect) {
    return {rect.Min(), Vec2(rect.Max().x, rect.y), rect.Max(), Vec2(rect.x, rect.Max().y)};
}

// A rectangle without area still counts and stretches the result to its place.
inline Rect Union(const Rect& a, const Rect& b) {
    return Rect::Between(glm::min(a.Min(), b.Min()), glm::max(a.Max(), b.Max()));
}

/// Has no area when they do not meet.
inline Rect Intersection(const Rect& a, const Rect& b) {
    const Vec2 min = glm::max(a.Min(), b.Min());
    // Raising the upper corner to `min` avoids a negative size: spans of 0 to 10 and 20 to 30 give
    // 20 to 20.
    return Rect::Between(min, glm::max(min, glm::min(a.Max(), b.Max())));
}

inline bool Overlap(const Rect& a, const Rect& b) {
    // Strict, so rectangles that share only an edge do not overlap.
    return a.x < b.Max().x && b.x < a.Max().x && a.y < b.Max().y && b.y < a.Max().y;
}

// The margin goes on both sides, so a width of 10 with a margin of 2 becomes 14.
inline Rect Grown(const Rect& rect, Vec2 margin) {
    return Rect::Between(rect.Min() - margin, rect.Max() + margin);
}

inline Rect Moved(const Rect& rect, Vec2 shift) {
    return {rect.x + shift.x, rect.y + shift.y, rect.width, rect.height};
}

inline Rect Flattened(const Bounds& bounds) {
    return Rect::Between(bounds.min, bounds.max);
}

/// The box around a rectangle whose corners `map` takes elsewhere.
template <class Map>
Bounds BoundsOf(const Rect& rect, Map map) {
    const std::array<Vec2, 4> corners = CornersOf(rect);
    // Starting at a mapped corner rather than at zero keeps the origin out of the box.
    const Vec3 first = map(Vec3(corners[0], 0));
    Bounds bounds{first, first};
    for (std::size_t i = 1; i < corners.size(); ++i) bounds.Include(map(Vec3(corners[i], 0)));
    return bounds;
}

}  // namespace engine
