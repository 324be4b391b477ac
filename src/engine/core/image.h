#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/maths.h"

namespace engine {

/// A picture in memory: four bytes a pixel (red, green, blue, straight alpha), the top row first.
struct Image {
    static constexpr int kPixelBytes = 4;

    /// Raises an `Error` that says what is wrong with the bytes.
    static Image FromPng(std::string_view bytes);
    std::string ToPng() const;

    Color At(int x, int y) const;

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

}  // namespace engine
