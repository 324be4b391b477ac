#pragma once

#include <string_view>
#include <vector>

namespace torvi {

/// Some units of one item.
struct MaterialCount {
    bool operator==(const MaterialCount&) const = default;

    int itemId = 0;
    int count = 0;
};

/// Reads a list of the tables such as "301_2|302_5". An entry that is not an id and a count is passed over.
std::vector<MaterialCount> ParseMaterials(std::string_view text);
/// What dismantling gives at an uncap stage, out of a text such as "0:301_1;1:301_2|302_1" that has an entry for each.
/// Nothing for a stage that the text lacks.
std::vector<MaterialCount> BreakDownYield(std::string_view text, int uncap);

}  // namespace torvi
