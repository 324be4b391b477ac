#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace torvi {

/// Battle rates and modifiers are counted in 1/10000.
inline constexpr int kWholeRate = 10000;
inline constexpr int kWholePercent = 100;

inline float FromRate(float rate) {
    return rate / kWholeRate;
}

inline float FromPercent(float percent) {
    return percent / kWholePercent;
}

/// Sums and products of table values are taken in 64 bits, and stop at the ends of the 32-bit range.
inline int Saturate(std::int64_t value) {
    using Limits = std::numeric_limits<int>;
    return static_cast<int>(std::clamp<std::int64_t>(value, Limits::min(), Limits::max()));
}

/// `value` times `share`, divided by `whole` and truncated.
inline int ShareOf(int value, int share, int whole) {
    return Saturate(std::int64_t{value} * share / whole);
}

}  // namespace torvi
