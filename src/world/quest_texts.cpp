/*
 * Reads the compact quest texts into numbers and puts reward icons under a grid. The parsers cut a
 * text level by level with Split: groups, then entries, then fields. An entry whose numbers cannot
 * be read is logged and skipped, while the rest still count. Split and Bracketed give views into
 * the text passed in, so that text must outlive them.
 */
#include "world/quest_texts.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/object.h"
#include "engine/scene/template.h"
#include "engine/ui/grid.h"
#include "framework/widgets/rewards.h"

namespace torvi {
namespace {

/// The number before the first "-".
std::optional<int> Lead(std::string_view entry) {
    // Without a "-" the whole entry is read: "101-1" and "101" both give 101.
    return engine::TryParseInt(entry.substr(0, entry.find('-')));
}

// Only the first pair counts: "7-1[101-1|102-1]" gives "101-1|102-1".
std::optional<std::string_view> Bracketed(std::string_view text) {
    const std::size_t open = text.find('[');
    const std::size_t close = text.find(']', open);
    if (open == std::string_view::npos || close == std::string_view::npos) return std::nullopt;
    return text.substr(open + 1, close - open - 1);
}

void AddEnemies(std::string_view list, std::vector<int>& ids, std::string_view whole) {
    for (const std::string_view entry : Split(list, '|')) {
        if (const auto id = Lead(entry)) {
            ids.push_back(*id);
        } else {
            engine::LogWarning("the enemy \"{}\" of \"{}\" is no monster id; it is left out", entry, whole);
        }
    }
}

}  // namespace

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        // At the last part `at` is npos, and substr cuts the oversized count to the end of the
        // text. So an empty text still gives one empty part, and "a||b" gives three.
        parts.push_back(text.substr(start, at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

std::vector<QuestReward> ParseQuestRewards(std::string_view text) {
    std::vector<QuestReward> rewards;
    for (const std::string_view entry : Split(text, '|')) {
        const std::vector<std::string_view> fields = Split(entry, '_');
        // An empty entry also has one field, so an empty reward text yields one icon without data.
        if (fields.size() == 1) {
            rewards.push_back({.empty = true});
            continue;
        }
        const auto type = engine::TryParseInt(fields[0]);
        const auto id = engine::TryParseInt(fields[1]);
        // Experience and gold need no third field: "8_500" becomes type 8, id 500, count 0. For
        // other types a missing count drops the entry, as with "1_301".
        const bool amount = type && (*type == RewardItem::kExperience || *type == RewardItem::kGold);
        const auto count = amount              ? std::optional<int>(0)
                           : fields.size() > 2 ? engine::TryParseInt(fields[2])
                                               : std::nullopt;
        if (!type || !id || !count) {
            engine::LogWarning("the reward \"{}\" of \"{}\" cannot be read; it is left out", entry, text);
            continue;
        }
        rewards.push_back({*type, *id, *count});
    }
    return rewards;
}

// Adds to what the grid already holds, so a caller that refills it has to clear it first.
void FillQuestRewards(engine::Object& grid, std::string_view text) {
    for (const QuestReward& reward : ParseQuestRewards(text)) {
        const auto icon = engine::Spawn(RewardItem::kTemplate, &grid);
        icon->SetLocalScale(engine::Vec3(1));
        icon->SetLocalPosition(engine::Vec3(0));
        if (reward.empty) continue;
        const auto item = icon->Get<RewardItem>();
        if (reward.type == RewardItem::kExperience || reward.type == RewardItem::kGold) {
            // The type doubles as the id, and the amount goes in as the count: "8_500" calls
            // SetData(8, 8, 500).
            item->SetData(reward.type, reward.type, reward.id);
        } else {
            item->SetData(reward.type, reward.id, reward.count);
        }
    }
    if (const auto layout = grid.Get<engine::Grid>()) layout->SetEnabled(true);
}

std::vector<int> StepEnemies(std::string_view stepContent) {
    std::vector<int> ids;
    if (const auto list = Bracketed(stepContent)) AddEnemies(*list, ids, stepContent);
    return ids;
}

BattleGroups ParseBattleInfo(std::string_view battleInfo) {
    BattleGroups groups;
    if (battleInfo.empty()) return groups;
    for (const std::string_view group : Split(battleInfo, ';')) {
        if (group.empty()) continue;
        // The cut at "[" has to come first: in "30[103-1]" the first "-" lies inside the brackets.
        const auto level = Lead(group.substr(0, group.find('[')));
        const auto list = Bracketed(group);
        if (!level || !list) {
            engine::LogWarning("the enemy group \"{}\" of \"{}\" cannot be read; it is left out", group, battleInfo);
            continue;
        }
        // The first readable group is compared with itself, so topLevel stays empty until there is
        // one. "12-1[101-1|102-1];30-2[103-1]" gives 30 and the monsters 101, 102, 103.
        groups.topLevel = std::max(groups.topLevel.value_or(*level), *level);
        std::vector<int> ids;
        AddEnemies(*list, ids, battleInfo);
        for (const int id : ids) {
            if (std::find(groups.monsters.begin(), groups.monsters.end(), id) == groups.monsters.end()) {
                groups.monsters.push_back(id);
            }
        }
    }
    return groups;
}

}  // namespace torvi
