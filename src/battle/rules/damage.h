#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/ordered_map.h"

namespace torvi {

class CharacterData;
class Dice;
struct BattleCommand;

/// The element that no element defence applies to.
inline constexpr int kPlainElement = 0;
/// The element that no boost factor, crit or defence of any kind applies to.
inline constexpr int kTrueDamageElement = 9;

/// The damage of one hit, by element. Negative damage heals.
struct DamageValue {
    int getTotalDamageValue() const;

    engine::OrderedMap<int, int> values;
};

/// One piece of a command's `DamageElement`.
struct ElementShare {
    int element = 0;
    float rate = 0;
};

/// None when the text is malformed.
std::optional<std::vector<ElementShare>> ParseDamageElements(std::string_view text);

/// The unit's defence against an element. An entry that is missing or no number counts as 0: a loaded party member has
/// eight, so element 8 has none.
float ElementDefenceOf(const CharacterData& stats, int element);

/// The damage of one hit volume, which carries `hitDamageRate` percent of the command's. A malformed element text is
/// logged and deals nothing.
DamageValue HitDamage(const CharacterData& attacker, const CharacterData& defender, const BattleCommand& command,
                      int hitDamageRate, Dice& dice);

/// The damage that the attacker's `SkillDamage` modifiers deal.
DamageValue FigureEffectDamage(const CharacterData& attacker, const CharacterData& defender, Dice& dice);

}  // namespace torvi
