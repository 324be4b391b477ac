#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "engine/core/maths.h"

namespace engine {

class Texture;
class Typeface;

/// The one texture that holds the glyphs drawn so far, each at the size that it has on the screen. When it is full it
/// starts afresh, larger if it may, and its generation changes: entries from an earlier generation are void.
class GlyphAtlas {
public:
    /// Sizes, outlines and pen positions are told apart to this part of a pixel.
    static constexpr float kStepsPerPixel = 4;

    struct Entry {
        Rect pixels;  ///< from the pen, with y up
        Rect uv;
    };

    GlyphAtlas();

    /// Rasterises the glyph when it is new. The measures are those of `Typeface::Rasterize`.
    Entry Find(Typeface& face, std::uint32_t glyph, float size, float penOffset, float outline);

    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    int Generation() const { return generation_; }

private:
    struct Key {
        const Typeface* face;
        std::uint32_t glyph;
        int size, penOffset, outline;

        auto operator<=>(const Key&) const = default;
    };

    /// The top left corner of a free place of that size.
    glm::ivec2 Reserve(glm::ivec2 size);

    std::shared_ptr<Texture> texture_;
    std::map<Key, Entry> entries_;
    glm::ivec2 cursor_{0};
    int shelfHeight_ = 0;
    int generation_ = 0;
};

}  // namespace engine
