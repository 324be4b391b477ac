#pragma once

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/rules/battle_command.h"
#include "battle/rules/character_data.h"
#include "battle/status/figure_effect.h"
#include "engine/scene/component.h"

namespace torvi {

struct MonsterInfo;

/// A battle unit as the rules see it: its stats, its commands, its status effects and what the monster AI keeps on it.
/// `Character` adds the body: movement, animation, hits and the HUD.
class Combatant : public engine::Component {
public:
    enum class Side { Own, Opposing };
    using Units = std::vector<engine::Ref<Combatant>>;

    static void Describe(engine::Schema<Combatant>& schema);

    /// Never null: until `setData`, these are the stats that the model brings.
    const std::shared_ptr<CharacterData>& data();
    /// Takes over a record, such as the story save's own, and binds it to this unit.
    void setData(std::shared_ptr<CharacterData> record);

    // Status effects.

    /// Adds the effects that its commands name, and fires those that always hold.
    void initFigureEffectInBattleCommands();
    /// A unit holds one effect of each kind, except of the kind that adds effects. A new effect replaces the held
    /// one, unless it is a stacking one: then it is dropped.
    void addFigureEffect(const std::shared_ptr<FigureEffect>& effect);
    /// Fires, newest first, the effects of that time point whose conditions hold.
    void figureEffectActive(FigureEffect::TimePoint timePoint, const EffectArguments& arguments = {});
    /// Removes the effects that end at that time point and whose removal conditions hold.
    void clearActivedFigureEffect(FigureEffect::TimePoint timePoint, const EffectArguments& arguments);
    /// The same at a hit, for any of several time points.
    void removeFigureEffectByTimePoint(std::initializer_list<FigureEffect::TimePoint> timePoints, int hpChange);
    /// What happens at the start of the battle and at both ends of a round: removal, then firing.
    void PassRoundTimePoint(FigureEffect::TimePoint timePoint);
    /// Counts one phase off every timed effect, and removes those that have run out.
    void updateDurationOfFigureEffects();
    void checkFigureEffects();
    /// Switches off the effects of that id. They stay held and may fire again.
    void invalidFigureEffect(const std::string& id);
    /// These three only take effects off the list: all of that id, or the newest.
    void removeFigureEffect(const std::string& id) { removeAllFigureEffects(id); }
    void removeAllFigureEffects(const std::string& id);
    void removeSingleFigureEffect(const std::string& id);
    /// Whether it holds an effect of the same kind.
    bool hasSameFigureEffect(const FigureEffect& effect) const;
    bool HoldsEffect(const std::string& id) const;
    /// These leave a modifier on the effect, with the value for this unit's level.
    void createIntWaveData(FigureEffect& effect, CharacterWaveData::Type type);
    void createLimitWaveData(FigureEffect& effect, CharacterWaveData::Type type);

    // What the rules need of the battle around the unit.

    virtual bool IsDead() const = 0;
    /// The battle's round number.
    virtual int Round() const = 0;
    /// In team order, with the dead. Empty slots may be left in.
    virtual Units Team(Side side) const = 0;
    /// The target of the running operation, if any.
    virtual engine::Ref<Combatant> SelectedTarget() const = 0;
    /// Takes one hit of a status effect's command, through the first hit volume of the battle effect that it names.
    virtual void TakeEffectDamage(Combatant& attacker, const BattleCommand& command) = 0;
    /// Brings its HP bar up to date.
    virtual void RefreshHpBar() = 0;
    /// Shows an effect that is being fired at this unit.
    virtual void showFigureEffectAnim(const std::shared_ptr<FigureEffect>& effect, bool showValueLabel,
                                      bool showIcon) = 0;
    /// Takes an effect's icon off the HUD.
    virtual void removeFigureEffectAndShowIt(const std::string& id) = 0;
    /// The monster AI has used this entry of the special-attack text.
    virtual void updateSpecialAttack(const std::string& entry) = 0;

    std::string Name;  ///< a string id
    BattleCommands commands;
    std::vector<std::shared_ptr<FigureEffect>> figureEffects;

    /// Null for a party unit.
    std::shared_ptr<MonsterInfo> monsterInfo;
    /// How often the monster AI has used each condition.
    std::map<std::string, int> aiAttackCountDic;
    bool IsMonsterUseSpecialAttack = false;
    /// How likely monsters are to pick this unit as their target.
    float AttackedWeight = 10;

private:
    template <class Visitor>
    void ForEachHeldEffect(Visitor visit);
    void RemoveIfConditionsHold(const std::shared_ptr<FigureEffect>& effect, const EffectArguments& arguments);

    CharacterData modelData_;
    std::shared_ptr<CharacterData> data_;
};

}  // namespace torvi
