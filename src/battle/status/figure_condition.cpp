/*
 * Reads conditions and target rules from text, and tests a condition against the units that a rule
 * picks. `kConditionKinds` ties the two halves together: `Parse` searches it by name,
 * `ifMatchCondition` by enum value, and the row found supplies the test. The value stays text
 * until a test reads it, and where a test needs a number, an unreadable one makes the condition
 * fail.
 */
#include "battle/status/figure_condition.h"

#include <algorithm>
#include <cstdlib>

#include "battle/rules/battle_calculator.h"
#include "battle/rules/combatant.h"
#include "battle/rules/rates.h"
#include "battle/status/figure_effect_manager.h"
#include "engine/core/text.h"

namespace torvi {
namespace {

using Condition = FigureCondition::Condition;

constexpr std::pair<std::string_view, EffectTarget> kTargetNames[] = {
    {"OneSelf", EffectTarget::OneSelf},
    {"SelectTarget", EffectTarget::SelectTarget},
    {"MySideRandomOne", EffectTarget::MySideRandomOne},
    {"MySideAll", EffectTarget::MySideAll},
    {"OpponentRandomOne", EffectTarget::OpponentRandomOne},
    {"OpponentAll", EffectTarget::OpponentAll},
    {"All", EffectTarget::All},
};

/// What a condition is put to.
struct Situation {
    // References only, so a situation must not outlive the call that it is built for.
    const Combatant::Units& units;
    const EffectArguments& arguments;
    const std::string& value;
};

using Test = bool (*)(const Situation&);
using AtLeast = std::greater_equal<>;
using AtMost = std::less_equal<>;

bool Always(const Situation&) {
    return true;
}

bool Never(const Situation&) {
    return false;
}

/// An HP change counts by its size; the other arguments are never negative.
template <std::optional<int> EffectArguments::*argument, class Compare>
bool ArgumentIs(const Situation& situation) {
    // An argument that wasn't given fails both comparisons, so `DAMAGE_LessOrEqual` doesn't hold
    // where there is no HP change.
    const std::optional<int>& given = situation.arguments.*argument;
    const auto limit = engine::TryParseInt(situation.value);
    // A change of -120 counts as 120 and meets "at least 100". It is widened first because the
    // lowest 32-bit integer has no positive counterpart in 32 bits.
    return given && limit && Compare()(std::abs(std::int64_t{*given}), *limit);
}

float HpRate(const CharacterData& stats) {
    const int maxHp = stats.MaxHP();
    // Counted in 1/10000 despite the PERCENT in the condition names: 50 of 200 HP is 2500. A
    // maximum of 0 counts as a rate of 0, which avoids the division.
    return maxHp == 0 ? 0 : static_cast<float>(stats.CurrentHP) / static_cast<float>(maxHp) * kWholeRate;
}

int Hp(const CharacterData& stats) {
    return stats.CurrentHP;
}

template <auto measure, class Compare>
bool EveryUnitHas(const Situation& situation) {
    const auto limit = engine::TryParseInt(situation.value);
    // With no units at all this holds, as long as the limit can be read. Each unit is
    // dereferenced, so the list must not contain empty references.
    return limit && std::ranges::all_of(situation.units, [&limit](const engine::Ref<Combatant>& unit) {
               return Compare()(measure(*unit->data()), *limit);
           });
}

enum class Wanted { All, Any };

template <Wanted wanted>
bool EveryUnitHolds(const Situation& situation) {
    const std::vector<std::string> ids = engine::Split(situation.value, '&');
    // One id that is no integer fails the whole condition. The ids are still compared as text
    // afterwards, so "007" doesn't find an effect with the id "7".
    if (!std::ranges::all_of(ids, [](const std::string& id) { return engine::TryParseInt(id).has_value(); }))
        return false;
    return std::ranges::all_of(situation.units, [&ids](const engine::Ref<Combatant>& unit) {
        const auto held = [&unit](const std::string& id) { return unit->HoldsEffect(id); };
        // For "101&102", `All` wants both effects on each unit. `Any` wants one of them on each,
        // and it may be a different one from unit to unit.
        return wanted == Wanted::All ? std::ranges::all_of(ids, held) : std::ranges::any_of(ids, held);
    });
}

bool ByChance(const Situation& situation) {
    const auto chance = engine::TryParseInt(situation.value);
    // A chance of 2500 holds on rolls of 0 to 2499. Every call rolls anew, so asking the same
    // condition twice can give two answers.
    return chance && BattleCalculator::RandomInstance().Next(0, kWholeRate + 1) < *chance;
}

struct ConditionKind {
    Condition condition;
    std::string_view name;
    Test holds;
};

// A condition without a row here is never met, even when `Parse` has read its number.
constexpr ConditionKind kConditionKinds[] = {
    {Condition::MUSTBE_MATCHED, "MUSTBE_MATCHED", Always},
    {Condition::COMBO_GreaterOrEqual, "COMBO_GreaterOrEqual", ArgumentIs<&EffectArguments::combo, AtLeast>},
    {Condition::COMBO_LessOrEqual, "COMBO_LessOrEqual", ArgumentIs<&EffectArguments::combo, AtMost>},
    {Condition::ROUND_GreaterOrEqual, "ROUND_GreaterOrEqual", ArgumentIs<&EffectArguments::round, AtLeast>},
    {Condition::ROUND_LessOrEqual, "ROUND_LessOrEqual", ArgumentIs<&EffectArguments::round, AtMost>},
    {Condition::DAMAGE_GreaterOrEqual, "DAMAGE_GreaterOrEqual", ArgumentIs<&EffectArguments::hpChange, AtLeast>},
    {Condition::DAMAGE_LessOrEqual, "DAMAGE_LessOrEqual", ArgumentIs<&EffectArguments::hpChange, AtMost>},
    {Condition::HP_PERCENT_GreaterOrEqual, "HP_PERCENT_GreaterOrEqual", EveryUnitHas<HpRate, AtLeast>},
    {Condition::HP_PERCENT_LessOrEqual, "HP_PERCENT_LessOrEqual", EveryUnitHas<HpRate, AtMost>},
    {Condition::HP_ABS_GreaterOrEqual, "HP_ABS_GreaterOrEqual", EveryUnitHas<Hp, AtLeast>},
    {Condition::HP_ABS_LessOrEqual, "HP_ABS_LessOrEqual", EveryUnitHas<Hp, AtMost>},
    {Condition::HAS_EFFECTS_AND, "HAS_EFFECTS_AND", EveryUnitHolds<Wanted::All>},
    {Condition::ANY_HIT_OF_ATTACK, "ANY_HIT_OF_ATTACK", Always},
    {Condition::UPDATE_RATE, "UPDATE_RATE", ByChance},
    {Condition::HAS_EFFECTS_OR, "HAS_EFFECTS_OR", EveryUnitHolds<Wanted::Any>},
    {Condition::NEVER_MATCHED, "NEVER_MATCHED", Never},
};

}  // namespace

EffectTarget ParseEffectTarget(std::string_view text) {
    for (const auto& [name, target] : kTargetNames) {
        if (name == engine::Trim(text)) return target;
    }
    // A text that matches no name is taken as the number of the enum value.
    return static_cast<EffectTarget>(engine::ParseInt(text));
}

FigureCondition FigureCondition::Parse(std::string_view text) {
    text = engine::Trim(text);
    // The names hold underscores themselves, so a name is matched before the text is split.
    const auto named = std::ranges::find_if(kConditionKinds, [text](const ConditionKind& kind) {
        // The name must end the text or be followed by '_', so a longer word that merely begins
        // with a name doesn't match.
        return text.starts_with(kind.name) && (text.size() == kind.name.size() || text[kind.name.size()] == '_');
    });
    const bool hasName = named != std::end(kConditionKinds);
    // "HP_PERCENT_LessOrEqual_3000" leaves "_3000", which splits into an empty piece and "3000"; a
    // numeric form such as "9_3000" splits into "9" and "3000". The value is therefore the second
    // piece either way, and further pieces are ignored.
    const std::vector<std::string> parts = engine::Split(hasName ? text.substr(named->name.size()) : text, '_');
    return {hasName ? named->condition : static_cast<Condition>(engine::ParseInt(parts[0])),
            parts.size() > 1 ? parts[1] : ""};
}

bool FigureCondition::ifMatchCondition(Combatant& owner, EffectTarget rule, const EffectArguments& arguments) const {
    // The targets are picked for every kind, even for those that look at the arguments alone. The
    // list is kept in a local because the situation below refers to it.
    const Combatant::Units units = FigureEffectManager::Instance().getTargets(owner, rule);
    const auto kind = std::ranges::find(kConditionKinds, condition, &ConditionKind::condition);
    return kind != std::end(kConditionKinds) && kind->holds({units, arguments, conditionValue});
}

}  // namespace torvi
