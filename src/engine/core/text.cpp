/*
 * Trims, splits, quotes, parses and converts text, working on bytes and ASCII rules except where
 * UTF-8 characters must stay whole. The number parsers share `TryParse`, which reports failure as
 * an empty optional, and the raising versions pass that result through `OrThrow`. The UTF
 * conversions meet at the code point: `ToUtf16` reads with `DecodeUtf8` and `ToUtf8` writes with
 * `AppendUtf8`. Malformed input becomes U+FFFD there instead of an error.
 */
#include "engine/core/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/error.h"

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kHighSurrogates = 0xD800;
constexpr char32_t kLowSurrogates = 0xDC00;
// One past the last surrogate.
constexpr char32_t kSurrogatesEnd = 0xE000;
// From here on a code point takes two UTF-16 units, or four UTF-8 bytes.
constexpr char32_t kFirstPaired = 0x10000;
constexpr char32_t kLastCodePoint = 0x10FFFF;

bool IsSurrogate(char32_t unit) {
    return unit >= kHighSurrogates && unit < kSurrogatesEnd;
}

// Bytes of multi-byte UTF-8 characters lie outside A to Z, so they pass unchanged.
char LowerOf(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char UpperOf(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

template <class Number>
std::optional<Number> TryParse(std::string_view text) {
    text = Trim(text);
    // `from_chars` takes a minus but no plus, so one plus is dropped; "+-5" keeps its plus and
    // fails.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Refuses leftovers, such as the ".5" of "1.5" read as an integer, and also "inf" and "nan",
    // which `from_chars` accepts for floating-point types.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

template <class Value>
Value OrThrow(std::optional<Value> value, std::string_view text, std::string_view kind) {
    if (!value) throw Error("\"{}\" is not {}", Excerpt(text), kind);
    return *value;
}

}  // namespace

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\n\v\f\r";
    const std::size_t first = text.find_first_not_of(kBlanks);
    // Blank text has no first character to keep, and `substr` would throw on `npos`.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string Excerpt(std::string_view value, std::size_t most) {
    if (value.size() <= most) return std::string(value);
    // The first byte left out, in range because the text is longer than `most`. With `most` 2,
    // "aé" (3 bytes) would be cut inside "é", so the end moves back to 1.
    std::size_t end = most;
    // Back to the first byte of a character, so that the excerpt stays UTF-8.
    while (end > 0 && (static_cast<unsigned char>(value[end]) & 0xC0) == 0x80) --end;
    return fmt::format("{}… ({} bytes)", value.substr(0, end), value.size());
}

std::string ExcerptPath(std::string_view path, std::size_t most) {
    if (path.size() <= most) return std::string(path);
    // True for a byte inside a character. The head's cut moves back and the tail's forward, so the
    // two parts together never exceed `most`: at 300 they get up to 100 and 200 bytes.
    const auto continues = [path](std::size_t at) { return (static_cast<unsigned char>(path[at]) & 0xC0) == 0x80; };
    // A third for the start, which says where; the rest for the end, which names the file.
    std::size_t end = most / 3, start = path.size() - (most - end);
    while (end > 0 && continues(end)) --end;
    while (start < path.size() && continues(start)) ++start;
    return fmt::format("{}…{} ({} bytes)", path.substr(0, end), path.substr(start), path.size());
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (std::size_t end; (end = text.find(separator)) != std::string_view::npos; text.remove_prefix(end + 1)) {
        pieces.emplace_back(text.substr(0, end));
    }
    // What follows the last separator, so "a," ends with an empty piece.
    pieces.emplace_back(text);
    return pieces;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // An empty `from` would match at 0 for ever. The search goes on behind each match, so inserted
    // text is not searched again: "aa" to "a" turns "aaaa" into "aa".
    for (std::size_t at; !from.empty() && (at = text.find(from)) != std::string_view::npos;) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

std::string ToLower(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), LowerOf);
    return result;
}

std::string ToUpper(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), UpperOf);
    return result;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, LowerOf, LowerOf);
}

std::optional<std::int32_t> TryParseInt(std::string_view text) {
    return TryParse<std::int32_t>(text);
}

std::optional<std::int64_t> TryParseInt64(std::string_view text) {
    return TryParse<std::int64_t>(text);
}

std::optional<float> TryParseFloat(std::string_view text) {
    return TryParse<float>(text);
}

std::optional<double> TryParseDouble(std::string_view text) {
    return TryParse<double>(text);
}

std::optional<bool> TryParseBool(std::string_view text) {
    if (EqualsIgnoringCase(Trim(text), "true")) return true;
    if (EqualsIgnoringCase(Trim(text), "false")) return false;
    return std::nullopt;
}

std::int32_t ParseInt(std::string_view text) {
    return OrThrow(TryParseInt(text), text, "a 32-bit integer");
}

std::int64_t ParseInt64(std::string_view text) {
    return OrThrow(TryParseInt64(text), text, "a 64-bit integer");
}

float ParseFloat(std::string_view text) {
    return OrThrow(TryParseFloat(text), text, "a number");
}

double ParseDouble(std::string_view text) {
    return OrThrow(TryParseDouble(text), text, "a number");
}

bool ParseBool(std::string_view text) {
    return OrThrow(TryParseBool(text), text, "true or false");
}

char32_t DecodeUtf8(std::string_view text, std::size_t& position) {
    // `position` must be inside the text. It moves by at least one byte even on malformed input,
    // so a caller's loop ends.
    const auto lead = static_cast<unsigned char>(text[position++]);
    if (lead < 0x80) return lead;
    // Continuation bytes cannot lead, 0xC0 and 0xC1 would only start overlong forms, and leads
    // above 0xF4 pass U+10FFFF.
    if (lead < 0xC2 || lead > 0xF4) return kReplacement;

    const int trailing = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    // The mask keeps the lead's payload: 0x1F, 0x0F or 0x07 for one, two or three trailing bytes.
    char32_t codePoint = lead & (0x3F >> trailing);
    for (int i = 0; i < trailing; ++i) {
        // The byte that breaks the sequence is not consumed but read next as a lead: E2 82 41
        // gives U+FFFD, then "A".
        if (position == text.size() || (text[position] & 0xC0) != 0x80) return kReplacement;
        codePoint = codePoint << 6 | (text[position++] & 0x3F);
    }
    constexpr char32_t kSmallest[] = {0, 0x80, 0x800, kFirstPaired};
    // Well-shaped bytes can still be wrong: E0 80 80 decodes to 0, below the 0x800 that three
    // bytes must reach.
    const bool valid = codePoint >= kSmallest[trailing] && codePoint <= kLastCodePoint && !IsSurrogate(codePoint);
    return valid ? codePoint : kReplacement;
}

void AppendUtf8(std::string& text, char32_t codePoint) {
    const int trailing = codePoint >= kFirstPaired ? 3 : codePoint >= 0x800 ? 2 : codePoint >= 0x80 ? 1 : 0;
    constexpr unsigned kLeads[] = {0x00, 0xC0, 0xE0, 0xF0};
    // U+20AC has two trailing bytes and becomes E2 82 AC.
    text += static_cast<char>(kLeads[trailing] | codePoint >> (6 * trailing));
    for (int i = trailing - 1; i >= 0; --i) text += static_cast<char>(0x80 | (codePoint >> (6 * i) & 0x3F));
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string units;
    for (std::size_t position = 0; position < text.size();) {
        const char32_t codePoint = DecodeUtf8(text, position);
        if (codePoint < kFirstPaired) {
            units += static_cast<char16_t>(codePoint);
        } else {
            // U+1F600 less 0x10000 is 0xF600, whose upper bits give D83D and lower ten DE00.
            units += static_cast<char16_t>(kHighSurrogates + ((codePoint - kFirstPaired) >> 10));
            units += static_cast<char16_t>(kLowSurrogates + (codePoint & 0x3FF));
        }
    }
    return units;
}

std::string ToUtf8(std::u16string_view text) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char32_t unit = text[i];
        const char32_t next = i + 1 < text.size() ? text[i + 1] : 0;
        // Only a high unit followed by a low one makes a pair; at the end of the text `next` is 0,
        // which is neither.
        if (IsSurrogate(unit) && unit < kLowSurrogates && IsSurrogate(next) && next >= kLowSurrogates) {
            AppendUtf8(result, kFirstPaired + ((unit - kHighSurrogates) << 10) + (next - kLowSurrogates));
            ++i;
        } else {
            AppendUtf8(result, IsSurrogate(unit) ? kReplacement : unit);
        }
    }
    return result;
}

}  // namespace engine
