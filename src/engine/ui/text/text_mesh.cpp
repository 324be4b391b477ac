/*
 * Places a quad for each letter of a finished layout. Positions are worked out in layout units,
 * multiplied by the scale, snapped to pixels and divided back for the mesh. The fraction of a
 * pixel that snapping leaves goes to the atlas, which draws the glyph shifted by it.
 */
#include "engine/ui/text/text_mesh.h"

#include "engine/core/shared.h"
#include "engine/ui/text/glyph_atlas.h"

namespace engine {
namespace {

/// In pixels. Larger text is magnified, so that a few letters cannot fill the atlas.
constexpr float kLargestGlyph = 256;
/// Larger letters are spaced evenly enough on whole pixels.
constexpr float kLargestFinelyPlaced = 40;

}  // namespace

// The layout is held by reference and must outlive the mesher. At 4 pixels to a unit, a font size
// of 100 has its scale cut to 2.56, for glyphs of 256 pixels.
TextMesher::TextMesher(const TextLayout& layout, const Rect& box, Side alignment, float pixelsPerUnit)
    : layout_(layout),
      box_(box),
      alignment_(FractionOf(alignment)),
      scale_(std::min(pixelsPerUnit, kLargestGlyph / layout.fontSize)) {}

void TextMesher::Add(WidgetMesh& mesh, const Coat& coat) const {
    GlyphAtlas& atlas = Shared<GlyphAtlas>();
    mesh.texture = atlas.GetTexture();
    mesh.pixelAligned = true;

    const float size = layout_.fontSize * scale_;
    const float penSteps = size <= kLargestFinelyPlaced ? GlyphAtlas::kStepsPerPixel : 1;
    const Vec2 offset = glm::round(coat.offset * scale_);
    const float top = box_.y + (box_.height - layout_.size.y) * alignment_.y + layout_.size.y;
    for (std::size_t row = 0; row < layout_.lines.size(); ++row) {
        const TextLayout::Line& line = layout_.lines[row];
        const float baseline = std::round((top - layout_.BaselineOf(row)) * scale_);
        float pen = box_.x + (box_.width - line.width) * alignment_.x;
        for (const TextLayout::Letter& letter : layout_.LettersOf(line)) {
            // In quarter steps a pen at 10.3 pixels goes to 10.25: the quad starts from pixel 10
            // and the glyph is drawn 0.25 further right.
            const float x = std::round(pen * scale_ * penSteps) / penSteps;
            const GlyphAtlas::Entry entry =
                atlas.Find(*layout_.rules.face, letter.glyph.index, size, x - std::floor(x), coat.outline * scale_);
            const Vec2 origin = Vec2(std::floor(x), baseline) + offset;
            mesh.Add(Rect::Between((origin + entry.pixels.Min()) / scale_, (origin + entry.pixels.Max()) / scale_),
                     entry.uv, coat.color ? coat.color : letter.color);
            // The pen itself is never rounded, so the snapping errors do not add up along the
            // line.
            pen += layout_.AdvanceOf(letter);
        }
    }
}

}  // namespace engine
