#pragma once

#include "battle/rules/combatant.h"
#include "battle/rules/dice.h"
#include "data/tables/battle_tables.h"
#include "support/game_driver.h"

namespace torvi {

/// A unit without a body, which writes down what the rules ask of it.
class PaperUnit : public Combatant {
public:
    bool IsDead() const override { return dead; }
    int Round() const override { return round; }
    Units Team(Side side) const override { return side == Side::Own ? mates : opponents; }
    engine::Ref<Combatant> SelectedTarget() const override { return target; }
    void TakeEffectDamage(Combatant& attacker, const BattleCommand& command) override {
        Note("hit by " + attacker.Name + " with " + command.DamageElement);
    }
    void RefreshHpBar() override { Note("hp bar"); }
    void showFigureEffectAnim(const std::shared_ptr<FigureEffect>& effect, bool showValueLabel,
                              bool showIcon) override {
        if (showIcon) Note((showValueLabel ? "label and icon " : "icon ") + effect->effectID);
    }
    void removeFigureEffectAndShowIt(const std::string& id) override { Note("no icon " + id); }
    void updateSpecialAttack(const std::string& entry) override { Note("used " + entry); }

    std::vector<std::string> HeldIds() const {
        std::vector<std::string> ids;
        for (const auto& effect : figureEffects) ids.push_back(effect->effectID);
        return ids;
    }

    bool dead = false;
    int round = 1;
    Units mates, opponents;
    engine::Ref<Combatant> target;
    std::vector<std::string> notes;

private:
    void Note(std::string note) { notes.push_back(std::move(note)); }
};

/// The columns of a status effect, with defaults for one that always holds, acts on its holder and never ends.
struct EffectRow {
    int kind = 0;
    std::string value = "0";
    FigureEffect::TimePoint timing = FigureEffect::TimePoint::ALWAYS;
    EffectTarget target = EffectTarget::OneSelf;
    bool stacks = false;
    int duration = 0;
    std::string condition = "0", conditionTarget = "1";
    FigureEffect::TimePoint removeTiming = FigureEffect::TimePoint::NEVER;
    std::string removeCondition = "0";
};

/// Two units against three, each with 1000 attack, no defence and 8000 of 10000 HP.
class RulesTest : public support::GameDriver {
public:
    /// Adds a row to the status-effect table.
    static void Define(int id, const EffectRow& row);

protected:
    void SetUp() override;

    /// Gives a unit a new effect of that row, as its commands would, and returns it.
    std::shared_ptr<FigureEffect> Give(Combatant& unit, const EffectRow& row);
    /// Makes the coming rolls these, in order, checking each against its range.
    static void LoadDice(std::vector<int> rolls);

    engine::Ref<PaperUnit> hero, mate, foe, foe2, foe3;

private:
    int nextId_ = 1000;
};

}  // namespace torvi
