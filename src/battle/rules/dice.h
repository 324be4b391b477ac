#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/random.h"

namespace torvi {

/// The random generator of one calculation. `BattleCalculator::RandomInstance` hands them out.
class Dice {
public:
    explicit Dice(std::int32_t seed) : random_(static_cast<std::uint32_t>(seed)) {}

    /// From `min` up to but not including `max`.
    int Next(int min, int max);

private:
    engine::Random random_;
};

/// While `engine::Shared<LoadedDice>().roll` is set, it decides every roll. This is how tests fix an outcome.
struct LoadedDice {
    std::function<int(int min, int max)> roll;
};

}  // namespace torvi
