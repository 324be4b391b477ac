#include "engine/ui/text/text_layout.h"

#include "engine/core/text.h"

namespace engine {
namespace {

/// In font sizes. The font's own line height allows for scripts that are far taller than ours.
constexpr float kLineHeight = 1.3f;
/// From the baseline up to the middle of capitals and ideographs, in font sizes.
constexpr float kMiddleHeight = 0.38f;
/// Keeps a text that was measured from wrapping in a box of just that width.
constexpr float kTolerance = 0.01f;

constexpr std::u32string_view kNeverFirst =
    U"!%),.:;?]}’”…‥、。〉》」』】〕〗〙！％），．：；？］｝～〜・ーゝゞヽヾ々"
    U"ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ";
constexpr std::u32string_view kNeverLast = U"([{‘“〈《「『【〔〖〘（［｛￥＄";

/// Of the scripts that are written without spaces, and may break between any two characters.
bool IsWide(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

bool CanBreakBetween(char32_t before, char32_t after) {
    if (after == ' ') return false;
    if (before == ' ') return true;
    if (kNeverFirst.find(after) != kNeverFirst.npos || kNeverLast.find(before) != kNeverLast.npos) return false;
    if (before == '-' || before == U'—' || before == U'…') return after != before && (after < '0' || after > '9');
    return IsWide(before) || IsWide(after);
}

/// Applies the colour code that `text` starts with and gives its length, or 0 when there is none.
std::size_t ApplyColorCode(std::string_view text, std::vector<Color>& colors) {
    constexpr std::string_view kEnd = "[-]";
    constexpr std::size_t kDigits = 6;
    if (text.starts_with(kEnd)) {
        if (!colors.empty()) colors.pop_back();
        return kEnd.size();
    }
    if (!text.starts_with('[') || text.size() < kDigits + 2 || text[kDigits + 1] != ']') return 0;
    const std::optional<Color> color = Color::FromHex(text.substr(1, kDigits));
    if (!color) return 0;
    colors.push_back(*color);
    return kDigits + 2;
}

}  // namespace

void TextLayout::Build(std::string_view text, const TextRules& newRules) {
    rules = newRules;
    ReadLetters(text);
    const bool mayShrink = rules.box.y > 0 || rules.maxLines > 0;
    for (int trial = rules.fontSize;; --trial) {
        fontSize = static_cast<float>(trial);
        const bool wordsAreWhole = BreakLines();
        overflows = !Fits();
        if (!mayShrink || trial <= rules.minFontSize || (wordsAreWhole && !overflows)) break;
    }
}

float TextLayout::BaselineOf(std::size_t line) const {
    return static_cast<float>(line) * LinePitch() + (kLineHeight / 2 + kMiddleHeight) * fontSize;
}

void TextLayout::ReadLetters(std::string_view text) {
    letters.clear();
    std::vector<Color> colors;
    for (std::size_t position = 0; position < text.size();) {
        if (const std::size_t code = rules.markup ? ApplyColorCode(text.substr(position), colors) : 0) {
            position += code;
            continue;
        }
        char32_t character = DecodeUtf8(text, position);
        if (character == '\t') character = ' ';
        if (character < ' ' && character != '\n') continue;
        letters.push_back(
            {character, rules.face->Find(character), colors.empty() ? std::nullopt : std::optional(colors.back())});
    }
}

bool TextLayout::BreakLines() {
    lines.clear();
    size = Vec2(0);
    const bool wraps = rules.box.x > 0 && rules.maxLines != 1;
    bool wordsAreWhole = true;
    std::size_t begin = 0;
    std::size_t lastChance = 0;
    std::size_t paragraph = 0;
    float width = 0;
    for (std::size_t i = 0; i < letters.size();) {
        const char32_t character = letters[i].character;
        if (i > begin && CanBreakBetween(letters[i - 1].character, character)) lastChance = i;
        width += AdvanceOf(letters[i]);

        if (character == '\n') {
            EndParagraph(paragraph, begin, i++);
            paragraph = lines.size();
        } else if (wraps && i > begin && character != ' ' && width - rules.letterSpacing > rules.box.x + kTolerance) {
            wordsAreWhole &= lastChance > begin;
            if (lastChance > begin) i = lastChance;
            std::size_t end = i;
            while (end > begin && letters[end - 1].character == ' ') --end;
            AddLine(begin, end);
        } else {
            ++i;
            continue;
        }
        begin = i;
        width = 0;
    }
    EndParagraph(paragraph, begin, letters.size());
    for (const Line& line : lines) size.x = std::max(size.x, line.width);
    size.y = static_cast<float>(lines.size()) * LinePitch() - rules.lineSpacing;
    return wordsAreWhole;
}

std::size_t TextLayout::LastWordStart(std::size_t begin, std::size_t end) const {
    for (std::size_t i = end; i > begin + 1; --i) {
        if (letters[i - 2].character == ' ' && letters[i - 1].character != ' ') return i - 1;
    }
    return begin;
}

void TextLayout::EndParagraph(std::size_t firstLine, std::size_t begin, std::size_t end) {
    // A lone word under a full line reads as cut off, so the line above hands it its last word, as long as the two
    // fit and the line above keeps more than one word. Scripts without spaces break anywhere and are left as they are.
    const bool widowed = rules.box.x > 0 && lines.size() > firstLine && end > begin && begin > 0 &&
                         letters[begin - 1].character == ' ' && LastWordStart(begin, end) == begin;
    if (widowed) {
        const Line above = lines.back();
        const std::size_t split = LastWordStart(above.begin, above.end);
        float width = -rules.letterSpacing;
        for (std::size_t i = split; i < end; ++i) width += AdvanceOf(letters[i]);
        if (LastWordStart(above.begin, split) > above.begin && width <= rules.box.x + kTolerance) {
            std::size_t aboveEnd = split;
            while (aboveEnd > above.begin && letters[aboveEnd - 1].character == ' ') --aboveEnd;
            lines.pop_back();
            AddLine(above.begin, aboveEnd);
            begin = split;
        }
    }
    AddLine(begin, end);
}

void TextLayout::AddLine(std::size_t begin, std::size_t end) {
    Line line{begin, end, end > begin ? -rules.letterSpacing : 0};
    for (const Letter& letter : LettersOf(line)) line.width += AdvanceOf(letter);
    // Spaces at the end of a line hang over the edge.
    if (rules.box.x > 0 && end > begin && letters[end - 1].character == ' ') {
        line.width = std::min(line.width, rules.box.x);
    }
    lines.push_back(line);
}

float TextLayout::LinePitch() const {
    return kLineHeight * fontSize + rules.lineSpacing;
}

bool TextLayout::Fits() const {
    // The air above the first line and below the last need not be inside the box.
    const float inkHeight = size.y - (kLineHeight - 1) * fontSize;
    return (rules.box.x <= 0 || size.x <= rules.box.x + kTolerance) &&
           (rules.box.y <= 0 || inkHeight <= rules.box.y + kTolerance) &&
           (rules.maxLines <= 0 || std::ssize(lines) <= rules.maxLines);
}

}  // namespace engine
