/*
 * Builds one 64 by 64 coverage texture on the processor and hands out the same shared copy to
 * every caller.
 */
#include "engine/render/soft_dot.h"

#include "engine/core/shared.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

struct SoftDotTexture {
    static constexpr int kSide = 64;

    SoftDotTexture() {
        std::vector<std::uint8_t> coverage;
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                // Pixel 0 maps to -1 and pixel 63 to 1, so the centre falls between pixels 31 and
                // 32.
                const float distance = glm::length(Vec2(x, y) * (2.0f / (kSide - 1)) - 1.0f);
                coverage.push_back(static_cast<std::uint8_t>(SmoothStep(1 - distance) * 255));
            }
        }
        texture->Update(0, 0, kSide, kSide, coverage);
    }

    std::shared_ptr<Texture> texture = std::make_shared<Texture>(kSide, kSide, Texture::Format::Coverage);
};

}  // namespace

const std::shared_ptr<Texture>& SoftDot() {
    return Shared<SoftDotTexture>().texture;
}

}  // namespace engine
