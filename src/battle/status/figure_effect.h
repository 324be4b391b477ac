#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/status/character_wave_data.h"
#include "battle/status/effect_kind.h"
#include "battle/status/figure_condition.h"

namespace torvi {

struct ExtraEffectInfo;

/// A status effect that one unit holds. It waits for its time point, and if its conditions hold then, it fires: the
/// handler of its kind runs for each target. Modifiers that it leaves change the stats of the holder, whatever the
/// target. It ends at its removal time point or when its rounds run out.
class FigureEffect : public std::enable_shared_from_this<FigureEffect> {
public:
    enum class TimePoint {
        ALWAYS = 0,  ///< when it is added
        BATTLE_START,
        ROUND_START,
        ROUND_OVER,
        RELATED_ATTACK_BEGIN,
        RELATED_ATTACK_END,
        ATTACK_BEGIN,
        ATTACK_END,
        RELATED_SKILL_BEGIN,
        RELATED_SKILL_END,
        SKILL_BEGIN,
        SKILL_END,
        RELATED_ATTACK_HIT,
        ATTACK_HIT,
        DAMAGE,
        HEALED,
        DAMAGED,
        DIED,
        NEVER = 99,
    };
    enum class Property { BUFF, DEBUFF };
    using Target = EffectTarget;
    using Type = EffectKind;

    /// Raises an error when a list of the row is malformed, or a condition has no target.
    explicit FigureEffect(const ExtraEffectInfo& row);

    /// Fires it. Firing again renews its rounds and, unless it stacks, replaces its modifiers.
    void active(Combatant& owner, bool showValueLabel, bool showIcon);
    /// Switches it off, until it fires again.
    void invalid();
    bool Actived() const { return actived; }

    bool ifMatchAllCondition(Combatant& owner, const EffectArguments& arguments) const;
    bool ifMatchAllRemoveCondition(Combatant& owner, const EffectArguments& arguments) const;
    bool EndsAt(TimePoint timePoint) const { return timePoint != TimePoint::NEVER && effectRemoveTiming == timePoint; }

    /// The item of `effectValue` for that level; the last serves all higher levels. One that is no number is logged
    /// and gives 0.
    int getEffectValueByCharacterLevel(int level) const;
    std::string getEffectStringValueByCharacterLevel(int level) const;

    void addWaveData(CharacterWaveData entry) { waveDatas.push_back(std::move(entry)); }
    void createIntArrayWaveData(CharacterWaveData::Type type, const CharacterWaveData::ElementValues& values);
    /// These three make a modifier of the whole of `effectValue`.
    void createIntWaveData(CharacterWaveData::Type type);
    void createStringWaveData(CharacterWaveData::Type type);
    void createStringArrayWaveData(CharacterWaveData::Type type);

    std::string effectID;
    std::string effectName;
    int effectIcon;  ///< 0 for none
    std::string effectDesc;
    Property effectProp;
    int effectDuration;  ///< in phases of the holder's side; 0 for good
    int currentRound;    ///< the phases left
    Type effectType;
    std::string effectValue;  ///< items joined by '|'
    TimePoint effectTiming;
    TimePoint effectRemoveTiming;
    Target effectTarget;
    /// The units that the condition at the same position looks at.
    std::vector<Target> effectConditionTargets, effectRemoveTargets;
    bool isOverlap;  ///< whether it stacks
    std::vector<FigureCondition> effectConditions, effectRemoveConditions;
    std::vector<CharacterWaveData> waveDatas;
    bool actived = false;
};

}  // namespace torvi
