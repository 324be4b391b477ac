#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace engine {
class Object;
}

namespace torvi {

/// One entry of a quest's reward text ("1_301_2|8_500"): experience (5) and gold (8) carry an amount in `id`.
struct QuestReward {
    int type = 0;
    int id = 0;
    int count = 0;
    /// An entry of one field shows an icon without data.
    bool empty = false;
};

/// Entries that are not numbers are left out, with a line in the log.
std::vector<QuestReward> ParseQuestRewards(std::string_view text);
/// One `RewardItem` under the grid for each entry, which it lays out.
void FillQuestRewards(engine::Object& grid, std::string_view text);

/// The monster ids of a battle step ("7-1[101-1|102-1]"), repeats included.
std::vector<int> StepEnemies(std::string_view stepContent);

/// The highest level and the monster ids, each once in the order of first sight, of a battle info
/// ("12-1[101-1|102-1];30-2[103-1]").
struct BattleGroups {
    std::optional<int> topLevel;
    std::vector<int> monsters;
};
BattleGroups ParseBattleInfo(std::string_view battleInfo);

std::vector<std::string_view> Split(std::string_view text, char separator);

}  // namespace torvi
