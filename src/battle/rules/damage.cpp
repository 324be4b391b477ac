/*
 * Works out the damage of a hit, or of status effect modifiers, separately for each element. Both
 * calculations take crit, defence, element resistance and random spread from `RollFactors`; a
 * command's hit adds the attack power, the boosts and a flat amount. Results are floored per
 * element and summed up by `getTotalDamageValue`. The dice are passed in, and the order of the
 * rolls is part of the outcome.
 */
#include "battle/rules/damage.h"

#include "battle/rules/battle_command.h"
#include "battle/rules/character_data.h"
#include "battle/rules/dice.h"
#include "battle/rules/rates.h"
#include "engine/core/log.h"
#include "engine/core/text.h"

// Everything here is single precision, and the order of the factors is part of the rules.
namespace torvi {
namespace {

using Wave = CharacterWaveData::Type;

// Percentages, both ends included, so the spread runs from 0.95 to 1.05.
constexpr int kLowestRoll = 95;
constexpr int kHighestRoll = 105;

// The pointer leads into the given vector, which must outlive it. An element outside the vector
// gives null, which the callers count as 0.
template <class Value>
const Value* EntryOf(const std::vector<Value>& byElement, int element) {
    return element >= 0 && element < std::ssize(byElement) ? &byElement[element] : nullptr;
}

float ElementModifier(const CharacterData& stats, Wave type, int element) {
    const std::vector<int> sums = stats.getWaveIntArrayValue(type);
    const int* sum = EntryOf(sums, element);
    return sum ? *sum : 0;
}

// Boosts of types 1 and 2 add up within their type, while those of type 3 multiply one by one.
// With 3000 in type 1 and two entries of 1000 in type 3, the factor is 1.3 * 1 * 1.1 * 1.1 =
// 1.573.
float BoostFactor(const CharacterData& attacker, const BattleCommand& command) {
    float first = 1 + FromRate(attacker.getWaveIntValue(Wave::DmgRateBoost1));
    float second = 1 + FromRate(attacker.getWaveIntValue(Wave::DmgRateBoost2));
    std::vector<int> multiplied = attacker.getIntArrayOfWaveValue(Wave::DmgRateBoost3);

    const auto own = static_cast<float>(command.DMGRateBoost);
    if (command.DMGRateBoostType == 1) first += FromRate(own);
    if (command.DMGRateBoostType == 2) second += FromRate(own);
    // The held boosts of this type are integers, so the command's own joins them without its
    // fraction; types 1 and 2 keep theirs.
    if (command.DMGRateBoostType == 3) multiplied.push_back(engine::TruncateToInt(own));

    float third = 1;
    for (const int boost : multiplied) third *= 1 + FromRate(boost);
    return first * second * third;
}

float ElementFactor(const CharacterData& attacker, const CharacterData& defender, int element) {
    // The modifiers of resistance are the attacker's, like all others.
    return 1 +
           FromRate(ElementDefenceOf(defender, element) + ElementModifier(attacker, Wave::ElementDefBoost, element) -
                    ElementModifier(attacker, Wave::ElementDefDown, element));
}

/// The factors that both kinds of damage share.
struct Factors {
    float crit = 1;
    float injury = 1;
    float element = 1;
    float roll = 1;
};

Factors RollFactors(const CharacterData& attacker, const CharacterData& defender, int element, Dice& dice) {
    Factors factors;
    // Both rolls are made before the return for true damage, so every element uses up two rolls,
    // crit first. Moving one would shift the results of all later rolls from the same dice.
    const int critRoll = dice.Next(0, kWholeRate + 1);
    factors.roll = FromPercent(dice.Next(kLowestRoll, kHighestRoll + 1));
    if (element == kTrueDamageElement) return factors;
    // The roll runs from 0 to 10000, and a rate of 2500 crits on 0 to 2500. A crit power of 5000
    // then gives a factor of 1.5.
    if (attacker.CritRate() >= critRoll) factors.crit = 1 + FromRate(attacker.CritPower());
    factors.injury = 1 - FromRate(defender.Injury());
    if (element != kPlainElement) factors.element = ElementFactor(attacker, defender, element);
    return factors;
}

}  // namespace

int DamageValue::getTotalDamageValue() const {
    // Summed in 64 bits: two elements of 2000000000 give 2147483647 instead of overflowing.
    // Negative entries count against the others.
    std::int64_t total = 0;
    for (const auto& [element, damage] : values) total += damage;
    return Saturate(total);
}

float ElementDefenceOf(const CharacterData& stats, int element) {
    const std::string* entry = EntryOf(stats.ElementDef, element);
    return entry ? engine::TryParseFloat(*entry).value_or(0) : 0;
}

std::optional<std::vector<ElementShare>> ParseDamageElements(std::string_view text) {
    std::vector<ElementShare> shares;
    // "0_6000|3_4000" gives element 0 a rate of 6000 and element 3 one of 4000. One bad piece
    // rejects the whole text, so no part of it is dealt alone.
    for (const std::string& piece : engine::Split(text, '|')) {
        const std::vector<std::string> parts = engine::Split(piece, '_');
        if (parts.size() != 2) return std::nullopt;
        const auto element = engine::TryParseInt(parts[0]);
        const auto rate = engine::TryParseFloat(parts[1]);
        if (!element || !rate) return std::nullopt;
        shares.push_back({*element, *rate});
    }
    return shares;
}

DamageValue HitDamage(const CharacterData& attacker, const CharacterData& defender, const BattleCommand& command,
                      int hitDamageRate, Dice& dice) {
    DamageValue damage;
    const auto shares = ParseDamageElements(command.DamageElement);
    if (!shares) {
        engine::LogError("command {} has the malformed damage elements \"{}\"", command.CommandId,
                         command.DamageElement);
        return damage;
    }
    // Each part is converted before adding, so the sum can't overflow an integer. The flat amount
    // goes in full to every element listed, untouched by the factors below.
    const float flat = static_cast<float>(command.BaseDamage) + static_cast<float>(command.ExtraDamage);
    const float power = FromRate(command.BaseDMGRate) * static_cast<float>(attacker.ATK());
    for (const auto [element, rate] : *shares) {
        const float share = FromRate(rate + ElementModifier(attacker, Wave::DamageElementBoost, element) -
                                     ElementModifier(attacker, Wave::DamageElementDown, element));
        // True damage skips the boosts, but its share above still follows the element modifiers,
        // and the spread still applies.
        const float boost = element == kTrueDamageElement ? 1 : BoostFactor(attacker, command);
        const Factors factors = RollFactors(attacker, defender, element, dice);
        const float rated = power * share * boost * FromPercent(hitDamageRate) * factors.crit * factors.injury *
                            factors.element * factors.roll;
        // With a power of 300, a share of 0.6, a hit rate of 50 and the other factors at 1, the
        // rated part is 90; a flat 50 makes it 140. Flooring goes downwards for healing too, so
        // -0.5 becomes -1.
        damage.values.Set(element, engine::FloorToInt(flat + rated));
    }
    return damage;
}

DamageValue FigureEffectDamage(const CharacterData& attacker, const CharacterData& defender, Dice& dice) {
    DamageValue damage;
    const std::vector<int> amounts = attacker.getWaveIntArrayValue(Wave::SkillDamage);
    // The index is the element number. An amount of 0 still takes its two rolls and gets an entry,
    // while an empty list gives no damage and rolls nothing.
    for (int element = 0; element < std::ssize(amounts); ++element) {
        const Factors factors = RollFactors(attacker, defender, element, dice);
        const float amount = amounts[element];
        damage.values.Set(element,
                          engine::FloorToInt(factors.crit * amount * factors.injury * factors.element * factors.roll));
    }
    return damage;
}

}  // namespace torvi
