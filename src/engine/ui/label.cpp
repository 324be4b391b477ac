/*
 * Lays text out and turns it into quads, repeating either step only when something has changed.
 * The measuring methods and the drawing all go through `Layout()`, which builds again when the
 * text was marked as changed or the rules differ from the last ones. `PrepareToDraw()` decides
 * whether the mesh still fits, and `Tessellate()` makes it. They share their state through
 * `cache_`, which const methods change too, so a query can do the layout that drawing then uses.
 */
#include "engine/ui/label.h"

#include "engine/core/text.h"
#include "engine/scene/scene.h"
#include "engine/ui/font.h"
#include "engine/ui/paint/widget_mesh.h"
#include "engine/ui/text/glyph_atlas.h"
#include "engine/ui/text/text_layout.h"
#include "engine/ui/text/text_mesh.h"
#include "engine/ui/theme.h"

namespace engine {

struct Label::Cache {
    TextLayout layout;
    bool layoutStale = true;
    // Set when a layout was built that the mesh does not show yet, even by a mere query such as
    // `TextSize()`.
    bool meshIsBehind = true;

    float meshScale = 0;  // the pixels to a unit that the mesh was made for
    int atlasGeneration = 0;
    float lastScale = 0;
    std::int64_t lastDrawnFrame = -1;
};

void Label::Describe(Schema<Label>& schema) {
    schema.Extends<Widget>()
        .Optional("text", &Label::text_)
        .Optional("font", &Label::font_)
        .Optional("fontSize", &Label::fontSize_)
        .Optional("minFontSize", &Label::minFontSize_)
        .Optional("bold", &Label::bold_)
        .Optional("markup", &Label::markup_)
        .Optional("maxLines", &Label::maxLines_)
        .Optional("lineSpacing", &Label::lineSpacing_)
        .Optional("letterSpacing", &Label::letterSpacing_)
        .Optional("align", &Label::alignment_)
        .Optional("outline", &Label::outline_)
        .Optional("outlineColor", &Label::outlineColor_)
        .Optional("shadow", &Label::shadow_)
        .Optional("shadowColor", &Label::shadowColor_);
}

Label::Label() : cache_(std::make_unique<Cache>()) {}
// Defined where `Cache` is complete, as `std::unique_ptr` needs that to delete it.
Label::~Label() = default;

void Label::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    // The text is no part of `TextRules`, so `Layout()` would not notice this change by itself.
    MarkChanged();
}

std::string Label::PlainText() const {
    std::string text;
    for (const TextLayout::Letter& letter : Layout().letters) AppendUtf8(text, letter.character);
    return text;
}

std::string Label::WrappedText() const {
    const TextLayout& layout = Layout();
    std::string text;
    for (const TextLayout::Line& line : layout.lines) {
        if (&line != &layout.lines.front()) text += '\n';
        for (const TextLayout::Letter& letter : layout.LettersOf(line)) AppendUtf8(text, letter.character);
    }
    return text;
}

Vec2 Label::TextSize() const {
    return Layout().size;
}

int Label::LineCount() const {
    return static_cast<int>(Layout().lines.size());
}

void Label::SetFontSize(int size) {
    // Needs no invalidation, as the next `Layout()` finds the rules changed. Font, weight and
    // markup rely on the same.
    fontSize_ = size;
}

float Label::ShownFontSize() const {
    return Layout().fontSize;
}

const std::shared_ptr<Font>& Label::GetFont() const {
    return font_ ? font_ : Shared<UiTheme>().font;
}

void Label::SetFont(std::shared_ptr<Font> font) {
    font_ = std::move(font);
}

void Label::SetBold(bool bold) {
    bold_ = bold;
}

void Label::SetLineWidth(float width) {
    SetGivenSize({std::max(0.0f, width), GivenSize().y});
}

void Label::SetAlignment(Side side) {
    // Alignment matters only when the mesh is made, so the layout stays valid.
    if (std::exchange(alignment_, side) != side) InvalidateMesh();
}

void Label::SetMarkup(bool markup) {
    markup_ = markup;
}

void Label::MarkChanged() {
    cache_->layoutStale = true;
}

bool Label::Overflows() const {
    return Layout().overflows;
}

std::string Label::MissingGlyphs() const {
    std::string missing;
    for (const TextLayout::Letter& letter : Layout().letters) {
        // Glyph 0 is what a typeface has for characters it lacks. A character missing twice is
        // listed twice.
        if (letter.glyph.index == 0 && letter.character != '\n') AppendUtf8(missing, letter.character);
    }
    return missing;
}

// Comparing the rules also notices what no setter of the label sees, such as its font being replaced.
const TextLayout& Label::Layout() const {
    constexpr int kLeastSizePercent = 55;
    constexpr int kLargestSize = 1000;
    // A label without a minimum of its own may shrink to 55 percent of this, rounded down: 20
    // gives 11. A size of 1 would give 0, which is raised to 1.
    const int size = std::clamp(fontSize_, 1, kLargestSize);
    const TextRules rules{.face = &GetFont()->Face(bold_),
                          .box = GivenSize(),
                          .fontSize = size,
                          .minFontSize = std::max(minFontSize_.value_or(size * kLeastSizePercent / 100), 1),
                          .maxLines = maxLines_,
                          .lineSpacing = lineSpacing_,
                          .letterSpacing = letterSpacing_,
                          .markup = markup_};
    // The exchange stands first so that the flag is cleared in any case; behind the `||` it could
    // stay set and cause a second build.
    if (std::exchange(cache_->layoutStale, false) || rules != cache_->layout.rules) {
        cache_->layout.Build(text_, rules);
        cache_->meshIsBehind = true;
        ++Shared<UiStatistics>().textLayouts;
    }
    return cache_->layout;
}

void Label::PrepareToDraw(float pixelsPerUnit) {
    constexpr float kSameScale = 1.002f;
    constexpr float kTolerableScale = 1.5f;
    const auto within = [pixelsPerUnit](float scale, float ratio) {
        return scale <= pixelsPerUnit * ratio && pixelsPerUnit <= scale * ratio;
    };

    // While the label grows or shrinks its glyphs are stretched; they are made anew once it comes to rest.
    Cache& cache = *cache_;
    // Read before the two fields below are overwritten. A mesh made for scale 1 is kept while
    // consecutive frames draw it at 1.1 and 1.2, both within 1.5; another frame at 1.2 ends the
    // zoom and has it made anew.
    const bool zooming = cache.lastDrawnFrame + 1 == Time().Frame() && !within(cache.lastScale, kSameScale);
    cache.lastDrawnFrame = Time().Frame();
    cache.lastScale = pixelsPerUnit;
    // `meshScale` starts at 0, which no positive scale is within reach of, so the first draw sets
    // it.
    if (!within(cache.meshScale, zooming ? kTolerableScale : kSameScale)) {
        cache.meshScale = pixelsPerUnit;
        InvalidateMesh();
    }

    // Called for its effect: it sets `meshIsBehind` when it builds.
    Layout();
    if (cache.meshIsBehind || cache.atlasGeneration != Shared<GlyphAtlas>().Generation()) InvalidateMesh();
}

void Label::Tessellate(WidgetMesh& mesh) {
    cache_->meshIsBehind = false;
    // Noted before any letter is added, so if adding them changes the generation, the next
    // `PrepareToDraw()` sees the difference and asks for a new mesh.
    cache_->atlasGeneration = Shared<GlyphAtlas>().Generation();

    const TextMesher mesher(Layout(), LocalRect(), alignment_.value_or(Pivot()), cache_->meshScale);
    // Added from back to front. The shadow takes the outline's width too, so it matches the
    // outlined letters.
    if (shadow_ != Vec2(0)) mesher.Add(mesh, {shadow_, outline_, shadowColor_});
    if (outline_ > 0) mesher.Add(mesh, {Vec2(0), outline_, outlineColor_});
    mesher.Add(mesh, {});
}

}  // namespace engine
