#pragma once

#include <vector>

#include "engine/core/maths.h"

namespace engine {

class Json;
class Object;

/// Colours spread evenly from 0 to 1. In a template it is one colour or an array of them.
class Gradient {
public:
    Gradient() = default;
    Gradient(std::initializer_list<Color> stops) : stops_(stops) {}

    void Read(const Json& json, Object* owner);
    /// White when it has no colours.
    Color At(float t) const;

private:
    std::vector<Color> stops_;
};

}  // namespace engine
