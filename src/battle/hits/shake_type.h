#pragma once

#include <array>

#include "engine/scene/fields.h"

namespace torvi {

/// How a camera shake moves. A hit names it, and the battle view's shaker carries it out.
enum class ShakeType { Random, Periodic, PerlinNoise };

inline std::array<engine::EnumName<ShakeType>, 3> EnumNames(ShakeType) {
    using enum ShakeType;
    return {{{"Random", Random}, {"Periodic", Periodic}, {"PerlinNoise", PerlinNoise}}};
}

}  // namespace torvi
