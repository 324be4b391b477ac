/*
 * Keeps a unit's stat record and the list of status effects it holds. New effects go to the back
 * of `figureEffects`, and the passes that fire or end effects walk from the back, so the newest
 * acts first. Effects that end by a time point or by running out pass through
 * `RemoveIfConditionsHold`, while the removals by id just edit the list. At a round's time point
 * the ending comes before the firing.
 */
#include "battle/rules/combatant.h"

#include <algorithm>

#include "battle/status/figure_effect_manager.h"
#include "engine/scene/scene.h"

namespace torvi {
namespace {

using TimePoint = FigureEffect::TimePoint;

/// At these points only the effect of the command in use fires.
bool IsRelated(TimePoint timePoint) {
    using enum TimePoint;
    return timePoint == RELATED_ATTACK_BEGIN || timePoint == RELATED_ATTACK_HIT || timePoint == RELATED_ATTACK_END ||
           timePoint == RELATED_SKILL_BEGIN || timePoint == RELATED_SKILL_END;
}

// The id is copied into the predicate, since a caller may pass the `effectID` of the very effect
// that is about to be erased.
auto HasId(const std::string& id) {
    return [id](const std::shared_ptr<FigureEffect>& effect) { return effect->effectID == id; };
}

auto HasKindOf(const FigureEffect& other) {
    return
        [kind = other.effectType](const std::shared_ptr<FigureEffect>& effect) { return effect->effectType == kind; };
}

template <class Predicate>
void EraseNewest(std::vector<std::shared_ptr<FigureEffect>>& effects, Predicate matches) {
    // `base()` of a reverse iterator points one past the element found, hence the step back. In
    // [A, B, A] a search for A finds index 2, `base()` is the end, and `std::prev` leads back to
    // index 2. Without a match the list stays as it is.
    const auto found = std::find_if(effects.rbegin(), effects.rend(), matches);
    if (found != effects.rend()) effects.erase(std::prev(found.base()));
}

}  // namespace

void Combatant::Describe(engine::Schema<Combatant>& schema) {
    schema.Optional("_data", &Combatant::modelData_);
}

const std::shared_ptr<CharacterData>& Combatant::data() {
    // The first call copies the model's stats and sends the copy through `setData`, so the record
    // is bound to this unit before anyone reads it.
    if (!data_) setData(std::make_shared<CharacterData>(modelData_));
    return data_;
}

void Combatant::setData(std::shared_ptr<CharacterData> record) {
    // Checking and binding come before the move, which leaves `record` null.
    engine::Require(record, "a unit's stat record").setCharacter(this);
    data_ = std::move(record);
}

/// Newest first. Handlers add and replace effects meanwhile, so it walks a copy and skips what has left the list.
template <class Visitor>
void Combatant::ForEachHeldEffect(Visitor visit) {
    // The copied pointers keep an effect alive through its own visit even when the visit removes
    // it. Effects added during the walk wait for the next pass.
    const std::vector snapshot(figureEffects.rbegin(), figureEffects.rend());
    for (const auto& effect : snapshot) {
        if (std::ranges::count(figureEffects, effect) > 0) visit(effect);
    }
}

void Combatant::initFigureEffectInBattleCommands() {
    for (const auto& command : commands) {
        const auto effect = FigureEffectManager::Instance().getFigureEffect(command->ExtraEffect);
        if (!effect) continue;
        engine::LogInfo("{} -- 拥有效果：{}", Name, effect->effectID);
        addFigureEffect(effect);
        // Fired directly, without asking the effect's conditions as `figureEffectActive` would.
        if (effect->effectTiming == TimePoint::ALWAYS) effect->active(*this, false, true);
    }
}

void Combatant::addFigureEffect(const std::shared_ptr<FigureEffect>& effect) {
    // The kind decides, not the id, and `isOverlap` is read from the new effect. With A of kind X
    // and B of kind Y held, a replacing C of kind X gives [B, C], so C also becomes the newest.
    if (effect->effectType != FigureEffect::Type::ADD_EXTRAEFFECT && hasSameFigureEffect(*effect)) {
        if (effect->isOverlap) return;
        EraseNewest(figureEffects, HasKindOf(*effect));
    }
    figureEffects.push_back(effect);
}

void Combatant::figureEffectActive(TimePoint timePoint, const EffectArguments& arguments) {
    ForEachHeldEffect([&](const std::shared_ptr<FigureEffect>& effect) {
        // Asked when the effect's turn comes, so what a newer effect has just done can decide
        // whether an older one fires.
        if (effect->effectTiming != timePoint || !effect->ifMatchAllCondition(*this, arguments)) return;
        if (IsRelated(timePoint) && effect->effectID != arguments.effectId) return;
        // An effect that only adds another leaves the showing to that one.
        const bool shown = effect->effectType != FigureEffect::Type::ADD_EXTRAEFFECT;
        effect->active(*this, shown, shown);
    });
}

void Combatant::RemoveIfConditionsHold(const std::shared_ptr<FigureEffect>& effect, const EffectArguments& arguments) {
    if (!effect->ifMatchAllRemoveCondition(*this, arguments)) return;
    engine::LogInfo("{} 清除了 {}", Name, KindName(effect->effectType));
    effect->invalid();
    removeFigureEffectAndShowIt(effect->effectID);
    // Erases by pointer, so another effect with the same id stays. `effect` must not refer to an
    // element of `figureEffects` itself, as erasing shifts the elements; the callers pass one from
    // the walk's copy.
    std::erase(figureEffects, effect);
}

void Combatant::clearActivedFigureEffect(TimePoint timePoint, const EffectArguments& arguments) {
    ForEachHeldEffect([&](const std::shared_ptr<FigureEffect>& effect) {
        if (effect->EndsAt(timePoint)) RemoveIfConditionsHold(effect, arguments);
    });
}

void Combatant::removeFigureEffectByTimePoint(std::initializer_list<TimePoint> timePoints, int hpChange) {
    ForEachHeldEffect([&](const std::shared_ptr<FigureEffect>& effect) {
        // An effect that ends at several of these points is still asked just once for its removal
        // conditions.
        if (std::ranges::any_of(timePoints, [&effect](TimePoint timePoint) { return effect->EndsAt(timePoint); })) {
            RemoveIfConditionsHold(effect, EffectArguments::InRound(Round(), hpChange));
        }
    });
}

void Combatant::PassRoundTimePoint(TimePoint timePoint) {
    // Ending first means that an effect removed at this point no longer fires at it.
    clearActivedFigureEffect(timePoint, EffectArguments::InRound(Round()));
    figureEffectActive(timePoint, EffectArguments::InRound(Round()));
}

void Combatant::updateDurationOfFigureEffects() {
    for (const auto& effect : figureEffects) {
        // A duration of 0 or less marks an effect without a time limit, whose counter is left
        // alone. A timed effect with `currentRound` at 2 goes to 1, then to 0, and is up for
        // removal in that second call.
        if (effect->effectDuration > 0) --effect->currentRound;
    }
    checkFigureEffects();
}

void Combatant::checkFigureEffects() {
    ForEachHeldEffect([this](const std::shared_ptr<FigureEffect>& effect) {
        // Exactly 0: an effect whose removal conditions fail in its last round stays for good.
        if (effect->effectDuration > 0 && effect->currentRound == 0) {
            RemoveIfConditionsHold(effect, EffectArguments::InRound(Round()));
        }
    });
}

void Combatant::invalidFigureEffect(const std::string& id) {
    for (const auto& effect : figureEffects) {
        if (effect->effectID == id) effect->invalid();
    }
}

void Combatant::removeAllFigureEffects(const std::string& id) {
    std::erase_if(figureEffects, HasId(id));
}

void Combatant::removeSingleFigureEffect(const std::string& id) {
    EraseNewest(figureEffects, HasId(id));
}

bool Combatant::hasSameFigureEffect(const FigureEffect& effect) const {
    return std::ranges::any_of(figureEffects, HasKindOf(effect));
}

bool Combatant::HoldsEffect(const std::string& id) const {
    return std::ranges::any_of(figureEffects, HasId(id));
}

void Combatant::createIntWaveData(FigureEffect& effect, CharacterWaveData::Type type) {
    // `valueType` keeps its default of INT, which matches the field that is filled.
    effect.addWaveData({.type = type, .intValue = effect.getEffectValueByCharacterLevel(data()->Level)});
}

void Combatant::createLimitWaveData(FigureEffect& effect, CharacterWaveData::Type type) {
    std::string item = effect.getEffectStringValueByCharacterLevel(data()->Level);
    // The parsed numbers serve as a check; what is stored is the whole text, such as "500_2000". A
    // text that fails leaves no modifier on the effect.
    if (!ParseCappedValue(item)) {
        engine::LogError("status effect {}: \"{}\" is not a value and a cap", effect.effectID, item);
        return;
    }
    effect.addWaveData(
        {.type = type, .valueType = CharacterWaveData::ValueType::STRING, .stringValue = std::move(item)});
}

}  // namespace torvi
