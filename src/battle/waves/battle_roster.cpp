/*
 * Orders the party's units and reads a stage's enemy list by cutting it at ever finer separators:
 * groups, then head and members, then single members, then pairs of numbers. An error at any depth
 * leaves the parser as an exception, so a caller receives all the groups or none.
 */
#include "battle/waves/battle_roster.h"

#include "engine/core/text.h"

namespace torvi {
namespace {

std::pair<std::string, std::string> SplitInTwo(std::string_view text, char separator) {
    const std::vector<std::string> parts = engine::Split(text, separator);
    // Both "101" with one part and "1_2_3" with three are refused here, so the callers can rely on
    // two.
    if (parts.size() != 2) throw engine::Error("\"{}\" is not two parts joined by '{}'", text, separator);
    return {parts[0], parts[1]};
}

std::pair<int, int> ParseNumberPair(std::string_view text) {
    const auto [first, second] = SplitInTwo(text, '_');
    return {engine::ParseInt(first), engine::ParseInt(second)};
}

}  // namespace

int BattleUnit::CompareTo(const BattleUnit* other) const {
    if (!other || teamIndex > other->teamIndex) return 1;
    return teamIndex < other->teamIndex ? -1 : 0;
}

EnemyGroups ParseEnemyGroups(std::string_view text) {
    EnemyGroups groups;
    for (const std::string& groupText : engine::Split(text, ';')) {
        const auto [head, body] = SplitInTwo(groupText, ':');
        const auto [number, formation] = ParseNumberPair(head);
        EnemyGroupInfo& group = *groups.Set(number, std::make_shared<EnemyGroupInfo>());
        group.teamType = formation;
        for (const std::string& member : engine::Split(body, '|')) {
            BattleEnemy& enemy = *group.ememyList.emplace_back(std::make_shared<BattleEnemy>());
            std::tie(enemy.id, enemy.level) = ParseNumberPair(member);
        }
    }
    // With as many numbers as groups, finding each from 1 up to the size proves that there is no
    // gap: groups 1 and 3 have size 2, and the missing 2 raises the error.
    for (int number = 1; number <= static_cast<int>(groups.Size()); ++number) {
        if (!groups.Contains(number)) throw engine::Error("group {} is missing", number);
    }
    return groups;
}

}  // namespace torvi
