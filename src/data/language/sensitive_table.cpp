/*
 * Finds and masks listed words in a text, working on whole characters rather than UTF-8 bytes. The
 * words are grouped by their first character, so a position in the text is compared just with the
 * words that share its character. Both searches decode the text, walk it from the front and encode
 * what they return.
 */
#include "data/language/sensitive_table.h"

#include "data/language/localization.h"
#include "engine/core/json.h"
#include "engine/core/text.h"

namespace torvi {
namespace {

/// Stands for an asterisk of a mask while a text is filtered. It is no character, so no word can match inside a mask.
constexpr char32_t kMaskMark = 0x110000;
constexpr std::size_t kMaskLength = 2;

std::u32string Decode(std::string_view text) {
    std::u32string characters;
    for (std::size_t position = 0; position < text.size();) characters += engine::DecodeUtf8(text, position);
    return characters;
}

std::string Encode(std::u32string_view characters) {
    std::string text;
    for (const char32_t character : characters) engine::AppendUtf8(text, character == kMaskMark ? U'*' : character);
    return text;
}

// The word must not be empty: it would match at the same place for ever while the text grew. With
// "ab", the text "abcab" becomes "**c**".
void MaskAll(std::u32string& text, std::u32string_view word) {
    for (std::size_t at = text.find(word); at != std::u32string::npos; at = text.find(word, at)) {
        text.replace(at, word.size(), kMaskLength, kMaskMark);
    }
}

}  // namespace

void SensitiveTable::LoadStrings() {
    const auto replace = [this](const engine::Json& list) {
        WordsByInitial words;
        for (const engine::Json& element : list["sensitive"]) {
            const std::u32string word = Decode(element.Text());
            // An empty word has no first character to be grouped by, and `MaskAll` could not
            // finish with it.
            if (!word.empty()) words[word.front()].push_back(word);
        }
        // The new words are gathered apart and moved in last, so an error while reading leaves the
        // old ones untouched.
        m_dictSensitives = std::move(words);
    };
    LoadLocalizedJson("sensitive_", {this, replace});
}

// The text must hold at least one character, which both callers ensure. The views point into the
// table and hold until its words are replaced.
std::vector<std::u32string_view> SensitiveTable::WordsAtStartOf(std::u32string_view text) const {
    std::vector<std::u32string_view> matches;
    const auto candidates = m_dictSensitives.find(text.front());
    if (candidates == m_dictSensitives.end()) return matches;
    for (const std::u32string& word : candidates->second) {
        if (text.starts_with(word)) matches.push_back(word);
    }
    return matches;
}

std::string SensitiveTable::Filter(std::string_view text) const {
    std::u32string characters = Decode(text);
    for (std::size_t i = 0; i < characters.size(); ++i) {
        // The matches are views of the table, not of `characters`, so masking may change the text
        // during the loop. The order of the list matters: for "abc", the words "ab", "abc" give
        // "**c", while "abc", "ab" give "**".
        for (const std::u32string_view word : WordsAtStartOf(std::u32string_view(characters).substr(i)))
            MaskAll(characters, word);
    }
    return Encode(characters);
}

std::string SensitiveTable::GetSensitiveString(std::string_view text) const {
    const std::u32string characters = Decode(text);
    for (std::u32string_view tail = characters; !tail.empty(); tail.remove_prefix(1)) {
        // The earliest place in the text decides, and the order of the list comes second.
        if (const auto words = WordsAtStartOf(tail); !words.empty()) return Encode(words.front());
    }
    return {};
}

}  // namespace torvi
