/*
 * Packs glyph images into one texture, in rows from the top down, and remembers where each went.
 * Find answers from the map or else rasterises, reserves a place and uploads. When Reserve runs
 * out of height it empties both map and texture and raises the generation.
 */
#include "engine/ui/text/glyph_atlas.h"

#include "engine/render/texture.h"
#include "engine/ui/text/typeface.h"

namespace engine {
namespace {

constexpr int kFirstSize = 1024;
constexpr int kLargestSize = 4096;
/// Clear pixels around each glyph, which give its edge something to blend into when it is stretched.
constexpr int kMargin = 1;

}  // namespace

GlyphAtlas::GlyphAtlas() : texture_(std::make_shared<Texture>(kFirstSize, kFirstSize, Texture::Format::Coverage)) {}

GlyphAtlas::Entry GlyphAtlas::Find(Typeface& face, std::uint32_t glyph, float size, float penOffset, float outline) {
    const auto steps = [](float pixels) { return RoundToInt(pixels * kStepsPerPixel); };
    // Rounding to whole steps lets nearly equal requests share an image: a size of 12.1 becomes 48
    // steps and is rasterised at 12.
    const Key key{&face, glyph, steps(size), steps(penOffset), steps(outline)};
    if (const auto found = entries_.find(key); found != entries_.end()) return found->second;

    const GlyphImage image =
        face.Rasterize(glyph, key.size / kStepsPerPixel, key.penOffset / kStepsPerPixel, key.outline / kStepsPerPixel);
    const glm::ivec2 room = glm::ivec2(image.width, image.height) + 2 * kMargin;
    // Blank and oversized glyphs are remembered as empty entries, so they are not rasterised
    // again. Anything that passes this limit fits a texture that was just reset.
    if (image.coverage.empty() || std::max(room.x, room.y) > kFirstSize) return entries_[key] = {};

    // Reserve may clear the map, so the new entry is stored only after it.
    const glm::ivec2 place = Reserve(room);
    texture_->Update(place.x + kMargin, place.y + kMargin, image.width, image.height, image.coverage);
    const Vec2 bottomLeft(image.left - kMargin, image.top + kMargin - room.y);
    return entries_[key] = {Rect::Between(bottomLeft, bottomLeft + Vec2(room)),
                            Rect::Between(Vec2(place) / texture_->Size(), Vec2(place + room) / texture_->Size())};
}

glm::ivec2 GlyphAtlas::Reserve(glm::ivec2 size) {
    if (cursor_.x + size.x > texture_->Width()) cursor_ = {0, cursor_.y + std::exchange(shelfHeight_, 0)};
    if (cursor_.y + size.y > texture_->Height()) {
        const int side = std::min(texture_->Width() * 2, kLargestSize);
        texture_->Reset(side, side);
        entries_.clear();
        cursor_ = {0, 0};
        shelfHeight_ = 0;
        ++generation_;
    }
    shelfHeight_ = std::max(shelfHeight_, size.y);
    return std::exchange(cursor_, {cursor_.x + size.x, cursor_.y});
}

}  // namespace engine
