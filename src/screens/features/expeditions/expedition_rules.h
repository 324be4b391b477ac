#pragma once

#include "controllers/features/expedition_records.h"
#include "data/tables/item_tables.h"

namespace torvi {

struct PostInfo;

using ExpeditionTeam = std::vector<std::shared_ptr<ExpeditionRoleInfo>>;

inline constexpr int kExpeditionTeamSize = 4;
inline constexpr int kAllAbilities = static_cast<int>(CharaAbility::All);
inline constexpr int kLastAbility = static_cast<int>(CharaAbility::Percipient);

/// Of a `CharaAbility`; empty for any other number.
std::string AbilityName(int kind);
/// The grade of an ability value, from "E" to "SS+".
std::string_view AbilityGrade(int value);
/// That ability of the character, or the strongest for `kAllAbilities`. One that it lacks is logged and gives nothing.
std::optional<AbilityInfo> AbilityOf(ExpeditionRoleInfo& role, int kind);

/// One thing that a post asks of its team.
struct PostCondition {
    enum class Kind { Unknown, TeamSize, Character, Ability };

    bool IsMetBy(const ExpeditionTeam& team) const;
    /// Nothing for an unknown condition, or for a single character that has no name.
    std::optional<std::string> Text() const;

    Kind kind = Kind::Unknown;
    /// The least size; or the characters of whom one must come; or an ability and the value to exceed.
    std::vector<int> values;
};

/// Reads a text such as "1_3|2_105|3_3_50". A malformed condition is logged and keeps its place as an unknown one.
std::vector<PostCondition> ParseConditions(std::string_view text);
/// A team may go when it meets every condition on its size and characters, and any one of those on abilities.
bool MaySend(const std::vector<PostCondition>& conditions, const ExpeditionTeam& team);
/// The kinds that the conditions ask for, each less 1.
std::vector<int> AbilityIconNumbers(const std::vector<PostCondition>& conditions);

/// Reads a text such as "1_301_2|8_8_200". Malformed rewards are logged and left out.
std::vector<RewardInfo> ParsePostRewards(std::string_view text);

/// Null when the post's content does not name such a text.
std::shared_ptr<PostInfo> PostNameOf(const ExpeditionPost& post);
std::shared_ptr<PostInfo> PostDescriptionOf(const ExpeditionPost& post);

std::string HoursAndMinutesText(int minutes);
/// Until the next 05:00 or 17:00, when the posts are renewed.
int MinutesUntilRenewal(int hour, int minute);
/// Never below 0.
std::int32_t SecondsLeft(const GoingExpeditionPostInfo& post);

}  // namespace torvi
