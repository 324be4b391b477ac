#pragma once

#include <span>
#include <string_view>
#include <utility>

#include "engine/core/maths.h"

namespace engine {

/// One of the nine landmarks of a rectangle.
enum class Side { BottomLeft, Bottom, BottomRight, Left, Center, Right, TopLeft, Top, TopRight };
std::span<const std::pair<std::string_view, Side>> EnumNames(Side);

/// Where a side lies, from (0, 0) at the bottom left to (1, 1) at the top right.
inline Vec2 FractionOf(Side side) {
    const int index = static_cast<int>(side);
    return Vec2(index % 3, index / 3) * 0.5f;
}

inline Vec2 PointOf(const Rect& rect, Side side) {
    return rect.Min() + rect.Size() * FractionOf(side);
}

/// The directions in which something scrolls, stretches or runs.
enum class Axes { Horizontal, Vertical, Both };
std::span<const std::pair<std::string_view, Axes>> EnumNames(Axes);

/// Whether `axes` includes x (0) or y (1).
inline bool HasAxis(Axes axes, int axis) {
    return axes == Axes::Both || static_cast<int>(axes) == axis;
}

/// The part of `vector` that lies along `axes`.
inline Vec2 Along(Vec2 vector, Axes axes) {
    return {HasAxis(axes, 0) ? vector.x : 0, HasAxis(axes, 1) ? vector.y : 0};
}

}  // namespace engine
