/*
 * Turns condition and reward texts into records, tests a team against the conditions, and words
 * conditions, grades and times for display. A text is split at '|' into entries and each entry at
 * '_' into numbers. ParseCondition lets a known kind through only with enough values, so IsMetBy,
 * Text and AbilityIconNumbers index them without checks, and MaySend combines the single verdicts
 * into one. No state is kept here between calls, though AbilityOf may make a character work out
 * its strongest ability.
 */
#include "screens/features/expeditions/expedition_rules.h"

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "screens/features/common/formats.h"
#include "screens/features/phone/post_texts.h"

namespace torvi {
namespace {

// AbilityName uses the kind itself as the index, so the names must keep the order of the
// CharaAbility numbers.
constexpr const char* kAbilityNames[] = {"全部", "观察力", "创造力", "战斗力", "感知力", "建设力", "亲和力", "鉴赏力"};

/// The first grade ends at `kFirstGradeEnd`, and each of the others spans `kGradeSpan`.
constexpr std::string_view kGrades[] = {"E", "E+", "D", "D+", "C", "C+", "B", "B+", "A", "A+", "S", "S+", "SS", "SS+"};
constexpr int kFirstGradeEnd = 15, kGradeSpan = 5;

constexpr int kMinutesPerHour = 60;
constexpr int kFirstRenewal = 5 * kMinutesPerHour, kRenewalPeriod = 12 * kMinutesPerHour;

std::vector<std::string> Entries(std::string_view text) {
    // An empty text means no entries at all, so it yields neither an unknown condition nor a
    // warning.
    return text.empty() ? std::vector<std::string>() : engine::Split(text, '|');
}

/// Empty unless every field is a number.
std::vector<int> Numbers(std::string_view entry) {
    std::vector<int> numbers;
    for (const std::string& field : engine::Split(entry, '_')) {
        const std::optional<int> number = engine::TryParseInt(field);
        // One bad field discards the whole entry: "1_x_2" gives no numbers rather than 1 and 2,
        // and the callers' size checks then reject it.
        if (!number) return {};
        numbers.push_back(*number);
    }
    return numbers;
}

// The first number is the kind and the rest are its values: "3_3_50" becomes Ability with the
// values 3 and 50, and "1_3" becomes TeamSize with the value 3.
PostCondition ParseCondition(std::string_view entry) {
    using enum PostCondition::Kind;
    if (const std::vector<int> fields = Numbers(entry); fields.size() >= 2) {
        const PostCondition condition{static_cast<PostCondition::Kind>(fields[0]), {fields.begin() + 1, fields.end()}};
        if (condition.kind == TeamSize || condition.kind == Character) return condition;
        // An ability condition needs a threshold as well, and must name one single ability;
        // kAllAbilities is refused here although AbilityOf accepts it.
        if (condition.kind == Ability && fields.size() >= 3 && fields[1] > kAllAbilities && fields[1] <= kLastAbility) {
            return condition;
        }
    }
    engine::LogWarning("\"{}\" is not an expedition condition", entry);
    return {};
}

std::optional<std::string> CharactersText(const std::vector<int>& ids) {
    std::string text = "队伍中必有";
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const auto character = PostcharacterMgr::GetInfoById(ids[i]);
        if (!character) {
            engine::LogWarning("there is no expedition character {}", ids[i]);
            // A lone character without a name leaves nothing to say, whereas in a longer list the
            // others can still be named.
            if (ids.size() == 1) return std::nullopt;
            continue;
        }
        text += character->PostCharaName;
        if (ids.size() > 1) text += i + 1 == ids.size() ? "中的一个" : ",";
    }
    return text;
}

std::shared_ptr<PostInfo> ContentPiece(const ExpeditionPost& post, std::size_t index) {
    // Both separators count alike, so "a|b_c" has the pieces a, b and c; PostNameOf takes b and
    // PostDescriptionOf takes c.
    const std::vector<std::string> pieces = engine::Split(engine::ReplaceAll(post.postContent, "|", "_"), '_');
    if (index < pieces.size()) return FindPostText(pieces[index]);
    engine::LogWarning("\"{}\" is not the content of a post", post.postContent);
    return nullptr;
}

}  // namespace

std::string AbilityName(int kind) {
    return kind >= kAllAbilities && kind <= kLastAbility ? kAbilityNames[kind] : "";
}

std::string_view AbilityGrade(int value) {
    if (value < kFirstGradeEnd) return kGrades[0];
    // From 15 on, every 5 points give the next grade: 15 is "E+", 20 is "D", and 75 reaches "SS+",
    // where the min holds all higher values.
    return kGrades[std::min<std::size_t>(1 + (value - kFirstGradeEnd) / kGradeSpan, std::size(kGrades) - 1)];
}

std::optional<AbilityInfo> AbilityOf(ExpeditionRoleInfo& role, int kind) {
    if (kind == kAllAbilities) {
        // The strongest ability is worked out on first demand and then read from the character,
        // which is why the role is not const.
        if (!role.powerAbility) role.SetPowerAbility();
        if (role.powerAbility) return role.powerAbility;
    } else if (kind > 0 && kind <= std::ssize(role.ability)) {
        // Abilities count from 1 but the list from 0, so ability 3 is at index 2.
        return role.ability[kind - 1];
    }
    engine::LogWarning("the expedition character {} lacks the ability {}", role.id, kind);
    return std::nullopt;
}

bool PostCondition::IsMetBy(const ExpeditionTeam& team) const {
    switch (kind) {
        case Kind::TeamSize: return std::ssize(team) >= values[0];
        case Kind::Character:
            return std::ranges::any_of(
                team, [this](const auto& member) { return std::ranges::count(values, member->id) > 0; });
        case Kind::Ability:
            return std::ranges::any_of(team, [this](const auto& member) {
                const std::optional<AbilityInfo> ability = AbilityOf(*member, values[0]);
                // The value must exceed the threshold: with 50 asked, 50 fails and 51 passes. A
                // member who lacks the ability counts as not meeting it.
                return ability && ability->num > values[1];
            });
        default: return false;
    }
}

std::optional<std::string> PostCondition::Text() const {
    switch (kind) {
        case Kind::TeamSize: return fmt::format("队伍人数不少于{}", values[0]);
        case Kind::Character: return CharactersText(values);
        case Kind::Ability: return fmt::format("队伍中必有{}大于{}的一个角色。", AbilityName(values[0]), values[1]);
        default: return std::nullopt;
    }
}

std::vector<PostCondition> ParseConditions(std::string_view text) {
    std::vector<PostCondition> conditions;
    for (const std::string& entry : Entries(text)) conditions.push_back(ParseCondition(entry));
    return conditions;
}

// Size and character conditions can each refuse the team, while ability conditions are
// alternatives. With "1_2|3_3_50|3_4_60", two members suffice if one of them has 51 in ability 3,
// whatever their ability 4. Unknown conditions are passed over, and an empty team is refused even
// when nothing is asked.
bool MaySend(const std::vector<PostCondition>& conditions, const ExpeditionTeam& team) {
    bool asksForAbility = false, hasAbility = false;
    for (const PostCondition& condition : conditions) {
        if (condition.kind == PostCondition::Kind::Ability) {
            asksForAbility = true;
            hasAbility = hasAbility || condition.IsMetBy(team);
        } else if (condition.kind != PostCondition::Kind::Unknown && !condition.IsMetBy(team)) {
            return false;
        }
    }
    return !team.empty() && (hasAbility || !asksForAbility);
}

std::vector<int> AbilityIconNumbers(const std::vector<PostCondition>& conditions) {
    std::vector<int> numbers;
    for (const PostCondition& condition : conditions) {
        if (condition.kind == PostCondition::Kind::Ability) numbers.push_back(condition.values[0] - 1);
    }
    return numbers;
}

std::vector<RewardInfo> ParsePostRewards(std::string_view text) {
    std::vector<RewardInfo> rewards;
    for (const std::string& entry : Entries(text)) {
        // Fields after the third are ignored.
        if (const std::vector<int> fields = Numbers(entry); fields.size() >= 3) {
            rewards.emplace_back(fields[0], fields[1], fields[2]);
        } else {
            engine::LogWarning("\"{}\" is not a reward", entry);
        }
    }
    return rewards;
}

std::shared_ptr<PostInfo> PostNameOf(const ExpeditionPost& post) {
    return ContentPiece(post, 1);
}

std::shared_ptr<PostInfo> PostDescriptionOf(const ExpeditionPost& post) {
    return ContentPiece(post, 2);
}

std::string HoursAndMinutesText(int minutes) {
    return fmt::format("{}时{}分", minutes / kMinutesPerHour, minutes % kMinutesPerHour);
}

int MinutesUntilRenewal(int hour, int minute) {
    // Counts the minutes since the last renewal and takes them from the period. Adding a period
    // first keeps the dividend from going negative before 05:00: midnight gives 720 - 420 = 300.
    // At 05:00 sharp the result is 720, so it ranges from 1 to 720 and is never 0.
    return kRenewalPeriod - (hour * kMinutesPerHour + minute - kFirstRenewal + kRenewalPeriod) % kRenewalPeriod;
}

std::int32_t SecondsLeft(const GoingExpeditionPostInfo& post) {
    // As doubles, because the server's two numbers may be too large to add.
    const double left =
        static_cast<double>(post.startTime) + static_cast<double>(post.totalTime) - static_cast<double>(NowInSeconds());
    // The clamp comes before the cast, because converting a double that does not fit the integer
    // is undefined.
    return static_cast<std::int32_t>(std::clamp<double>(left, 0, INT32_MAX));
}

}  // namespace torvi
