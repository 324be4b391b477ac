#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace torvi {

class Combatant;

/// Which units a status effect acts on or a condition looks at, as seen from the effect's holder.
enum class EffectTarget { OneSelf = 1, SelectTarget, MySideRandomOne, MySideAll, OpponentRandomOne, OpponentAll, All };

/// From its name or number. Anything else raises an error.
EffectTarget ParseEffectTarget(std::string_view text);

/// What a time point tells the effects. A condition on something that it leaves out does not hold.
struct EffectArguments {
    /// At the round points, at expiry and at the removal after a hit.
    static EffectArguments InRound(int round, int hpChange = 0) { return {round, hpChange, 0, std::nullopt}; }
    /// At the related points, with the effect id of the command in use.
    static EffectArguments RelatedTo(std::string effectId) { return {.effectId = std::move(effectId)}; }

    std::optional<int> round{}, hpChange{}, combo{};
    std::optional<std::string> effectId{};
};

/// One test that must hold for a status effect to fire or to be removed.
struct FigureCondition {
    enum class Condition {
        MUSTBE_MATCHED = 0,
        COMBO_GreaterOrEqual,
        COMBO_LessOrEqual,
        ROUND_GreaterOrEqual,
        ROUND_LessOrEqual,
        DAMAGE_GreaterOrEqual,
        DAMAGE_LessOrEqual,
        HP_PERCENT_GreaterOrEqual,  ///< in 1/10000, like the next
        HP_PERCENT_LessOrEqual,
        HP_ABS_GreaterOrEqual,
        HP_ABS_LessOrEqual,
        HAS_EFFECTS_AND,  ///< effect ids joined by '&'
        ANY_HIT_OF_ATTACK,
        UPDATE_RATE,  ///< a chance in 1/10000
        HAS_EFFECTS_OR,
        NEVER_MATCHED = 99,
    };

    /// From a kind's name or number, optionally followed by '_' and the value. An unknown name raises an error.
    static FigureCondition Parse(std::string_view text);

    /// A test of units must hold for every unit of the rule.
    bool ifMatchCondition(Combatant& owner, EffectTarget rule, const EffectArguments& arguments) const;

    Condition condition = Condition::MUSTBE_MATCHED;
    std::string conditionValue;
};

}  // namespace torvi
