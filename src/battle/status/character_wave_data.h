#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace torvi {

/// One stat modifier, left on a status effect when it fires. It counts for the unit that holds the effect.
struct CharacterWaveData {
    enum class Type {
        AtkBoost,
        AtkDown,
        AtkBoostRate,
        AtkDownRate,
        DefBoost,
        DefDown,
        DefBoostRate,
        DefDownRate,
        MaxHPBoost,
        MaxHPDown,
        MaxHPBoostRate,
        MaxHPDownRate,
        CritLevelBoost,
        CritLevelDown,
        InjuryBoost,
        InjuryDown,
        CritRateBoost,
        CritRateDown,
        CritPowerBoost,
        CritPowerDown,
        BaseSp,
        SPGain,
        MaxSp,
        SPBoostRate,
        SPDownRate,
        DmgRateBoost1,
        DmgRateBoost2,
        DmgRateBoost3,
        // A value and a cap, as text.
        OverlayAtkBoostRate,
        OverlayAtkDownRate,
        OverlayDefBoostRate,
        OverlayDefDownRate,
        // A value for each element.
        DamageElementBoost,
        DamageElementDown,
        ElementDefBoost,
        ElementDefDown,
        SkillDamage,
        // Holds no value.
        ExtraEffect,
    };
    enum class ValueType { INT, STRING, INT_ARRAY, STRING_ARRAY };

    static constexpr std::size_t kElementSlots = 10;
    using ElementValues = std::array<int, kElementSlots>;

    Type type = Type::AtkBoost;
    /// Which of the four values is meant.
    ValueType valueType = ValueType::INT;
    int intValue = 0;
    std::string stringValue{};
    ElementValues intArrayValue{};
    std::vector<std::string> stringArrayValue = std::vector<std::string>(kElementSlots);
};

/// A modifier that adds up with others of its type, but only as far as the largest of their caps.
struct CappedValue {
    int value = 0;
    int cap = 0;
};

/// From two integers joined by '_'.
std::optional<CappedValue> ParseCappedValue(std::string_view text);

}  // namespace torvi
