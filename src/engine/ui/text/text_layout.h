#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/maths.h"
#include "engine/ui/text/typeface.h"

namespace engine {

/// All that decides where the letters of a text go.
struct TextRules {
    Typeface* face = nullptr;
    Vec2 box{0};  ///< 0 along an axis without a limit
    int fontSize = 0;
    int minFontSize = 0;
    int maxLines = 0;  ///< 0 for no limit
    float lineSpacing = 0;
    float letterSpacing = 0;
    bool markup = true;

    bool operator==(const TextRules&) const = default;
};

/// A text broken into lines, at the largest size at which it keeps the rules.
struct TextLayout {
    struct Letter {
        char32_t character;
        Typeface::Glyph glyph;
        std::optional<Color> color;
    };

    struct Line {
        std::size_t begin, end;
        float width;
    };

    void Build(std::string_view text, const TextRules& newRules);

    std::span<const Letter> LettersOf(const Line& line) const {
        return std::span(letters).subspan(line.begin, line.end - line.begin);
    }
    float AdvanceOf(const Letter& letter) const { return letter.glyph.advance * fontSize + rules.letterSpacing; }
    /// How far below the top of the text that line stands.
    float BaselineOf(std::size_t line) const;

    TextRules rules;
    std::vector<Letter> letters;
    std::vector<Line> lines;
    float fontSize = 0;
    Vec2 size{0};
    bool overflows = false;

private:
    void ReadLetters(std::string_view text);
    /// Tells whether it could keep every word whole.
    bool BreakLines();
    /// Adds the last line of a paragraph whose lines start at `firstLine`.
    void EndParagraph(std::size_t firstLine, std::size_t begin, std::size_t end);
    void AddLine(std::size_t begin, std::size_t end);
    /// Where the last word that follows a space between `begin` and `end` starts; `begin` when there is none.
    std::size_t LastWordStart(std::size_t begin, std::size_t end) const;
    float LinePitch() const;
    bool Fits() const;
};

}  // namespace engine
