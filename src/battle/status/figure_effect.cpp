/*
 * Turns a table row into a live status effect and carries out its firing, switching off and value
 * lookups. The constructor parses the '|' lists once and keeps a condition and its target at the
 * same index, which the condition checks depend on. The caller tests the conditions first, because
 * firing does not look at them. Firing asks FigureEffectManager for the targets and passes them
 * one by one to FigureEffectMethods, whose handlers come back to the methods here to leave
 * modifiers in `waveDatas`.
 */
#include "battle/status/figure_effect.h"

#include <algorithm>

#include "battle/rules/combatant.h"
#include "battle/status/figure_effect_manager.h"
#include "battle/status/figure_effect_methods.h"
#include "data/tables/battle_tables.h"
#include "engine/core/log.h"
#include "engine/core/text.h"

namespace torvi {
namespace {

using ValueType = CharacterWaveData::ValueType;

constexpr int kBuffInTable = 1;

// A duration of 0 becomes -1, which keeps an effect that lasts for good apart from one whose count
// has come down to 0. A duration of 3 stays 3.
int FullRounds(int duration) {
    return duration == 0 ? -1 : duration;
}

template <class Item>
std::vector<Item> ParseList(std::string_view text, Item (*parse)(std::string_view)) {
    std::vector<Item> items;
    for (const std::string& item : engine::Split(text, '|')) items.push_back(parse(item));
    return items;
}

// An empty list holds. The first failure ends the check, so later conditions are not evaluated.
bool AllHold(const std::vector<FigureCondition>& conditions, const std::vector<EffectTarget>& rules, Combatant& owner,
             const EffectArguments& arguments) {
    for (std::size_t i = 0; i < conditions.size(); ++i) {
        if (!conditions[i].ifMatchCondition(owner, rules.at(i), arguments)) return false;
    }
    return true;
}

}  // namespace

FigureEffect::FigureEffect(const ExtraEffectInfo& row)
    : effectID(row.effectID),
      effectName(row.effectName),
      effectIcon(row.effectIcon),
      effectDesc(row.effectDesc),
      effectProp(row.effectProp == kBuffInTable ? Property::BUFF : Property::DEBUFF),
      effectDuration(row.effectDuration),
      currentRound(FullRounds(row.effectDuration)),
      effectType(static_cast<Type>(row.effectType)),
      effectValue(row.effectValue),
      effectTiming(static_cast<TimePoint>(row.effectTiming)),
      effectRemoveTiming(static_cast<TimePoint>(row.effectRemoveTiming)),
      effectTarget(static_cast<Target>(row.effectTarget)),
      effectConditionTargets(ParseList(row.effectConditionTarget, ParseEffectTarget)),
      effectRemoveTargets(ParseList(row.effectRemoveTarget, ParseEffectTarget)),
      isOverlap(row.calculateType != 0),
      effectConditions(ParseList(row.effectCondition, FigureCondition::Parse)),
      effectRemoveConditions(ParseList(row.effectRemoveCondition, FigureCondition::Parse)) {
    // Surplus targets are accepted, but two conditions with one target are not, since AllHold
    // takes the target by the condition's index. The error makes getFigureEffect return null.
    if (effectConditionTargets.size() < effectConditions.size() ||
        effectRemoveTargets.size() < effectRemoveConditions.size()) {
        throw engine::Error("every condition needs a target");
    }
}

void FigureEffect::active(Combatant& owner, bool showValueLabel, bool showIcon) {
    // A handler may take this very effect off its holder's list.
    const std::shared_ptr<FigureEffect> self = shared_from_this();
    for (const engine::Ref<Combatant>& target : FigureEffectManager::Instance().getTargets(owner, effectTarget)) {
        if (!target) continue;
        // `actived` still has its value from before this call, so a first firing leaves the count
        // from the constructor alone. On a repeat, an effect of 3 rounds with 1 left goes back to
        // 3.
        if (actived) currentRound = FullRounds(effectDuration);
        // The old modifiers must go before the handler runs, because it appends the new ones to
        // the same list. An effect that stacks keeps both.
        if (actived && !isOverlap) {
            waveDatas.clear();
            engine::LogInfo("{} 被同类型效果覆盖，清空数值", effectID);
        }
        target->showFigureEffectAnim(self, showValueLabel, showIcon);
        FigureEffectMethods::DoAction(*this, owner, *target);
        engine::LogInfo("{} 激活了 {}", owner.Name, KindName(effectType));
    }
    // Set after the loop, and also when no target was found.
    actived = true;
}

// The rounds left stay as they are. The next firing counts as a first one, so it does not renew
// them.
void FigureEffect::invalid() {
    waveDatas.clear();
    actived = false;
}

bool FigureEffect::ifMatchAllCondition(Combatant& owner, const EffectArguments& arguments) const {
    return AllHold(effectConditions, effectConditionTargets, owner, arguments);
}

bool FigureEffect::ifMatchAllRemoveCondition(Combatant& owner, const EffectArguments& arguments) const {
    return AllHold(effectRemoveConditions, effectRemoveTargets, owner, arguments);
}

// Text that is no number gives 0 after the log entry, so the handler that asked goes on with 0.
int FigureEffect::getEffectValueByCharacterLevel(int level) const {
    const std::string item = getEffectStringValueByCharacterLevel(level);
    const auto value = engine::TryParseInt(item);
    if (!value) engine::LogError("status effect {}: \"{}\" is not a number", effectID, item);
    return value.value_or(0);
}

// With "10|20|30", levels 0 and 1 give "10", level 2 gives "20" and level 5 gives "30".
std::string FigureEffect::getEffectStringValueByCharacterLevel(int level) const {
    const std::vector<std::string> items = engine::Split(effectValue, '|');
    return items[std::clamp(level, 1, static_cast<int>(items.size())) - 1];
}

void FigureEffect::createIntArrayWaveData(CharacterWaveData::Type type,
                                          const CharacterWaveData::ElementValues& values) {
    addWaveData({.type = type, .valueType = ValueType::INT_ARRAY, .intArrayValue = values});
}

// The text is parsed as one number, without the choice by level. If that fails the modifier is
// still added, with 0 and no log entry.
void FigureEffect::createIntWaveData(CharacterWaveData::Type type) {
    addWaveData({.type = type, .intValue = engine::TryParseInt(effectValue).value_or(0)});
}

void FigureEffect::createStringWaveData(CharacterWaveData::Type type) {
    addWaveData({.type = type, .valueType = ValueType::STRING, .stringValue = effectValue});
}

void FigureEffect::createStringArrayWaveData(CharacterWaveData::Type type) {
    addWaveData(
        {.type = type, .valueType = ValueType::STRING_ARRAY, .stringArrayValue = engine::Split(effectValue, '|')});
}

}  // namespace torvi
