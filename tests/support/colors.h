#pragma once

#include <fmt/core.h>
#include <gmock/gmock.h>

#include "engine/core/maths.h"

namespace support {

inline constexpr engine::Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

/// Matches a pixel, allowing for rounding. Alpha is ignored.
MATCHER_P(LooksLike, color, "") {
    constexpr float kTolerance = 0.03f;
    *result_listener << fmt::format("it is ({:.2f}, {:.2f}, {:.2f})", arg.r, arg.g, arg.b);
    return std::max({std::abs(arg.r - color.r), std::abs(arg.g - color.g), std::abs(arg.b - color.b)}) < kTolerance;
}

}  // namespace support
