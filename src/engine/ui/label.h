#pragma once

#include <optional>
#include <string>

#include "engine/ui/widget.h"

namespace engine {

class Font;
struct TextLayout;

/// Shows text. Without a size it is as large as its text; with only a width it wraps and grows downwards; with a
/// width and a height it wraps, and shrinks the text to fit. Sizes are right as soon as the text is set.
///
/// "[rrggbb]" starts a colour, in place of the label's own, and "[-]" returns to the one before. They need not balance.
class Label : public Widget {
public:
    static void Describe(Schema<Label>& schema);

    Label();
    ~Label() override;

    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    /// Without colour codes.
    std::string PlainText() const;
    /// The same with a line break wherever it wraps.
    std::string WrappedText() const;
    /// The room that the text itself takes.
    Vec2 TextSize() const;
    int LineCount() const;

    int FontSize() const { return fontSize_; }
    void SetFontSize(int size);
    /// The size after shrinking.
    float ShownFontSize() const;
    /// The theme's font, unless another was set.
    const std::shared_ptr<Font>& GetFont() const;
    void SetFont(std::shared_ptr<Font> font);
    void SetBold(bool bold);

    /// The width at which it wraps; 0 when it does not.
    float LineWidth() const { return GivenSize().x; }
    void SetLineWidth(float width);
    /// Where the text lies in the label's box. Until it is set, that is at the pivot.
    void SetAlignment(Side side);
    /// Off, colour codes are shown as they stand, which is right for what a player has typed.
    void SetMarkup(bool markup);
    /// Has the text laid out again. The setters do this themselves.
    void MarkChanged();

    /// Whether the text leaves its box even at the smallest size allowed.
    bool Overflows() const;
    /// The characters of the text that the font cannot draw.
    std::string MissingGlyphs() const;

private:
    struct Cache;

    const TextLayout& Layout() const;
    Vec2 ContentSize() const override { return TextSize(); }
    void PrepareToDraw(float pixelsPerUnit) override;
    void Tessellate(WidgetMesh& mesh) override;

    std::string text_;
    std::shared_ptr<Font> font_;
    int fontSize_ = 32;
    std::optional<int> minFontSize_;
    bool bold_ = false;
    bool markup_ = true;
    int maxLines_ = 0;
    float lineSpacing_ = 0;
    float letterSpacing_ = 0;
    std::optional<Side> alignment_;
    float outline_ = 0;
    Color outlineColor_ = kBlack;
    Vec2 shadow_{0};
    Color shadowColor_ = kBlack.WithAlpha(0.6f);
    std::unique_ptr<Cache> cache_;
};

}  // namespace engine
