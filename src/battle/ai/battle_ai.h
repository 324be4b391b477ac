#pragma once

#include <memory>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

#include "battle/rules/combatant.h"

namespace torvi {

/// Makes a monster's two choices: whom to attack, and with what.
///
/// The second reads the monster's row. Its normal attack is one entry; its special attacks are entries joined by ';'.
/// In the entry "1_0_50:11_30|12_70", the optional part before ':' is a condition (HP from 0 to 50 percent), and
/// commands 11 and 12 are drawn with the weights 30 and 70.
class BattleAI {
public:
    /// Lets an entry be used once, while the monster's HP lies in a window.
    struct Condition {
        enum ConditionType { BY_HP_PERCENT = 1, BY_TARGET_STATUS, BY_SELF_STATUS };

        /// A malformed text raises an error.
        explicit Condition(std::string_view text);

        /// When it holds, this uses it up, also for other entries with the same text. Only `BY_HP_PERCENT` ever holds.
        bool ifMatchCondition(Combatant& unit) const;

        std::string conditionStr;
        int type = 0;
        int lowPercent = 0;
        int highPercent = 0;
    };

    /// One entry.
    struct AICommand {
        static constexpr float kFullWeight = 100;

        /// A malformed text raises an error.
        explicit AICommand(std::string_view text);

        /// Null when the condition does not hold, or the unit lacks the command that was drawn.
        std::shared_ptr<BattleCommand> getAIResult(Combatant& unit) const;

        std::optional<Condition> condition;
        std::vector<std::string> cmdName;
        std::vector<float> cmdProbability;
        /// The id and the weight that were read last.
        std::string cn;
        float probability = kFullWeight;
    };

    /// One living unit of a team, drawn by weight; empty when there is none.
    template <std::ranges::range Team>
    auto calculateAttackTarget(const Team& units) const {
        const std::optional<std::size_t> position = DrawTarget({units.begin(), units.end()});
        return position ? units[*position] : std::ranges::range_value_t<Team>();
    }

    /// The command of the first special entry that applies, else of the normal one; null when neither gives any.
    /// Every special entry that applies is used up. A malformed entry is logged and gives nothing.
    std::shared_ptr<BattleCommand> calculateAttackTypeByTarget(Combatant& unit) const;

private:
    static std::optional<std::size_t> DrawTarget(const Combatant::Units& units);
};

}  // namespace torvi
