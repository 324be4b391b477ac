/*
 * Looks up texts by string id and swaps in a whole new table when a language's file arrives.
 * Lookups go through `LanguageSystem::IDTable()`, which starts the first load if need be; until
 * the texts arrive, their ids count as missing.
 */
#include "data/language/string_id_table.h"

#include "data/language/language_system.h"
#include "data/language/localization.h"
#include "engine/core/json.h"
#include "engine/core/text.h"

namespace torvi {

std::optional<std::string> StringIDTable::GetUIString(std::string_view stringId) {
    const auto& texts = LanguageSystem::Instance()->IDTable().m_objLanguageTable;
    const auto found = texts.find(std::string(stringId));
    if (found == texts.end()) return std::nullopt;
    // Returned as a copy, which outlasts a reload of the table.
    return found->second;
}

void StringIDTable::LoadStrings() {
    const auto replace = [this](const engine::Json& table) {
        std::unordered_map<std::string, std::string> texts;
        for (const std::string& id : table.Keys()) texts.emplace(id, table[id].Text());
        m_objLanguageTable = std::move(texts);
    };
    LoadLocalizedJson("language_", {this, replace});
}

std::string UIStringAround(std::string_view marksId, std::string_view text) {
    const std::optional<std::string> marks = StringIDTable::GetUIString(marksId);
    // Marks of "<%>" around "Hi" give "<Hi>".
    return marks ? engine::ReplaceAll(*marks, "%", text) : std::string(text);
}

}  // namespace torvi
