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

    /// Raises an `Error` that says what is wrong with the bytes. The pixels are decoded into `memory` when it is large
    /// enough, so a caller that decodes many pictures can hand the same memory back each time.
    static Image FromPng(std::string_view bytes, std::vector<std::uint8_t> memory = {});
    std::string ToPng() const;

    Color At(int x, int y) const;

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    /// Set when the file has no alpha, so that every pixel is known to be opaque.
    bool opaque = false;
};

}  // namespace engine
