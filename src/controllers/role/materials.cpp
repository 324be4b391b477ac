/*
 * Reads the material lists that the tables keep as text. `BreakDownYield` cuts out the list of one
 * stage and hands it to `ParseMaterials`.
 */
#include "controllers/role/materials.h"

#include "engine/core/log.h"
#include "engine/core/text.h"

namespace torvi {

std::vector<MaterialCount> ParseMaterials(std::string_view text) {
    std::vector<MaterialCount> materials;
    for (const std::string& entry : engine::Split(text, '|')) {
        const std::vector<std::string> fields = engine::Split(entry, '_');
        const std::optional<int> count = fields.size() < 2 ? std::nullopt : engine::TryParseInt(fields[1]);
        // The id is parsed only if the count was a number. "301_2" gives item 301 twice, "301"
        // alone is logged, and an empty entry is skipped silently.
        if (const std::optional<int> id = count ? engine::TryParseInt(fields[0]) : std::nullopt) {
            materials.push_back({*id, *count});
        } else if (!entry.empty()) {
            engine::LogWarning("\"{}\" is no item and count", entry);
        }
    }
    return materials;
}

std::vector<MaterialCount> BreakDownYield(std::string_view text, int uncap) {
    const std::vector<std::string> stages = engine::Split(text, ';');
    if (uncap < 0 || uncap >= std::ssize(stages)) return {};
    // The stage is chosen by position; its label is not compared. For "0:301_1;1:301_2|302_1" and
    // `uncap` 1, the second entry splits into "1" and "301_2|302_1", which gives 2 of item 301 and
    // 1 of item 302.
    const std::vector<std::string> labelAndList = engine::Split(stages[static_cast<std::size_t>(uncap)], ':');
    return ParseMaterials(labelAndList.size() < 2 ? std::string_view() : labelAndList[1]);
}

}  // namespace torvi
