#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/ref.h"

namespace torvi {

/// Finds and masks the words that the present language lists as sensitive. It knows none until `LoadStrings`.
class SensitiveTable : public engine::Tracked {
public:
    /// Replaces the words by those of the present language when they arrive. If they cannot be read, these stay.
    void LoadStrings();

    /// The text with "**" in place of each listed word.
    std::string Filter(std::string_view text) const;
    /// The first listed word in the text; empty when there is none.
    std::string GetSensitiveString(std::string_view text) const;

private:
    using WordsByInitial = std::unordered_map<char32_t, std::vector<std::u32string>>;

    /// The words that the text begins with, in the order of the list.
    std::vector<std::u32string_view> WordsAtStartOf(std::u32string_view text) const;

    WordsByInitial m_dictSensitives;
};

}  // namespace torvi
