#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/ref.h"

namespace torvi {

/// The texts of the present language, by string id.
class StringIDTable : public engine::Tracked {
public:
    /// From the language system's table; none when it has no such id.
    static std::optional<std::string> GetUIString(std::string_view stringId);

    /// Replaces the texts by those of the present language when they arrive. If they cannot be read, these stay.
    void LoadStrings();

private:
    std::unordered_map<std::string, std::string> m_objLanguageTable;
};

/// The text of a string id; empty when the table lacks it.
inline std::string UIString(std::string_view stringId) {
    return StringIDTable::GetUIString(stringId).value_or("");
}

/// The tables name characters and their titles by string id; a plain text stands as it is.
inline std::string UIStringOrText(std::string_view textOrId) {
    return StringIDTable::GetUIString(textOrId).value_or(std::string(textOrId));
}

/// A text set in the marks that the present language puts around it: the text of `marksId`, in which '%' stands for
/// `text`. Without such an id the text stands bare.
std::string UIStringAround(std::string_view marksId, std::string_view text);

}  // namespace torvi
