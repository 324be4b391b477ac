#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Without the ASCII white space at both ends.
std::string_view Trim(std::string_view text);

/// The pieces between separators, empty ones included; an empty text gives one empty piece.
std::vector<std::string> Split(std::string_view text, char separator);

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

/// The most bytes of a value from a file or a peer that a message quotes.
inline constexpr std::size_t kMostQuoted = 300;

/// A value as a message quotes it: whole when it is no longer than `most` bytes, otherwise its first `most` bytes, cut
/// between two characters, then "…" and its whole length: "abc… (52428800 bytes)".
std::string Excerpt(std::string_view value, std::size_t most = kMostQuoted);

/// A path as a message quotes it: whole when it is no longer than `most` bytes, otherwise its start and its end, where
/// the file's own name is, around "…", then its whole length: "/home/a… /torvi/preferences.sqlite (4176 bytes)".
std::string ExcerptPath(std::string_view path, std::size_t most = kMostQuoted);

inline bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

/// These change and compare ASCII letters only.
std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

/// Blanks around the number and a sign are allowed; a fraction in an integer, or a value out of range, is not.
std::optional<std::int32_t> TryParseInt(std::string_view text);
std::optional<std::int64_t> TryParseInt64(std::string_view text);
std::optional<float> TryParseFloat(std::string_view text);
std::optional<double> TryParseDouble(std::string_view text);
/// "true" or "false" in any case.
std::optional<bool> TryParseBool(std::string_view text);

/// As the above, raising an `Error` that quotes the text.
std::int32_t ParseInt(std::string_view text);
std::int64_t ParseInt64(std::string_view text);
float ParseFloat(std::string_view text);
double ParseDouble(std::string_view text);
bool ParseBool(std::string_view text);

/// Reads the code point at `position` and moves past it. A malformed byte gives U+FFFD.
char32_t DecodeUtf8(std::string_view text, std::size_t& position);
void AppendUtf8(std::string& text, char32_t codePoint);
std::u16string ToUtf16(std::string_view text);
std::string ToUtf8(std::u16string_view text);

}  // namespace engine
