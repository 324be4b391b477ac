#pragma once

#include <cstdint>

#include "engine/core/maths.h"

namespace engine {

/// A small generator whose sequence is the same on every platform. `Shared<Random>()` is the run's own, seeded by the
/// engine; everything that affects play should draw from it, or be seeded from it, so that a run can be repeated.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}

    std::uint32_t NextBits();
    /// From `min` up to but not including `max`; `min` when the two are equal. A reversed range is an error.
    std::int32_t Next(std::int32_t min, std::int32_t max);
    /// From 0 up to but not including 1.
    float Value();
    float Range(float min, float max) { return min + (max - min) * Value(); }
    Vec3 OnUnitSphere();

private:
    std::uint64_t state_;
};

}  // namespace engine
