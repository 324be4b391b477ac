/*
 * Each draw goes through `NextBits`, which advances the one state, so the order of calls decides
 * what every caller gets.
 */
#include "engine/core/random.h"

#include <numbers>

#include "engine/core/error.h"

namespace engine {

// SplitMix64: even neighbouring seeds give unrelated sequences.
std::uint32_t Random::NextBits() {
    std::uint64_t bits = state_ += 0x9E3779B97F4A7C15;
    bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
    return static_cast<std::uint32_t>((bits ^ bits >> 31) >> 32);
}

std::int32_t Random::Next(std::int32_t min, std::int32_t max) {
    if (max < min) throw Error("the random range {} to {} is reversed", min, max);
    // Taken in 64 bits, since the span can reach 2^32 - 1; a span of 6 with bits 0x80000000 gives
    // `min` + 3.
    const auto span = static_cast<std::uint64_t>(std::int64_t{max} - min);
    return static_cast<std::int32_t>(min + static_cast<std::int64_t>(NextBits() * span >> 32));
}

float Random::Value() {
    // Keeps 24 bits, all that a float holds exactly, so the result cannot round up to 1.
    return static_cast<float>(NextBits() >> 8) * 0x1p-24f;
}

Vec3 Random::OnUnitSphere() {
    const float height = Range(-1, 1);
    const float angle = Range(0, 2 * std::numbers::pi_v<float>);
    const float radius = std::sqrt(1 - height * height);
    return {radius * std::cos(angle), height, radius * std::sin(angle)};
}

}  // namespace engine
