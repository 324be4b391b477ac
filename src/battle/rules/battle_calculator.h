#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "battle/rules/damage.h"
#include "battle/rules/dice.h"
#include "engine/core/clock.h"
#include "engine/scene/component.h"

namespace torvi {

class Combatant;

/// What a hit volume brings to a combo.
struct ComboHit {
    /// How long after this hit the next one still joins its group, in seconds.
    float comboDuration = 0;
    float baseComboScore = 0;
};

/// One scored hit.
struct HitValue : ComboHit {
    void printValue() const;

    float hitTime = 0;
    int hitScore = 0;
    /// The same moment on the physics clock, on which hits land: spans between hits are measured on it, so that a
    /// hit on the last step of a window joins it.
    engine::FixedTime hitStep;
};

/// Is told the score of the present combo group.
using CalculateScoreFinished = engine::Callback<int>;

/// Works out the damage of hits, groups the party's hits into combos and scores them. Each scene has its own.
class BattleCalculator : public engine::Component {
public:
    static engine::Ref<BattleCalculator> Instance();
    /// Class-wide, and made with the class's other class-wide state. The battle runs on the main thread, so nothing
    /// locks it.
    static std::mutex& syncObject();

    /// A new generator on every call. The seeds come from the run's own generator, so that a battle can be repeated.
    static Dice RandomInstance() { return Dice(GetRandomSeed()); }
    static std::int32_t GetRandomSeed();
    /// Only keeps the generator: `RandomInstance` never hands it out.
    void SetRandomInstance(Dice dice) { randomInstance = dice; }

    /// `hitDamageRate` is the hit volume's share of the command's damage, in percent.
    static DamageValue getHitDamageValue(Combatant& atk, Combatant& def, const BattleCommand& command,
                                         int hitDamageRate);
    static DamageValue getFigureEffectDamageValue(Combatant& atk, Combatant& def);

    void clearComboCache();
    /// Files and scores a hit on an enemy. A hit that comes too late opens a new group, unless it is a round's first.
    void calculateCombo(ComboHit hit, CalculateScoreFinished callback = nullptr);
    /// Adds a hit to the present group, with no bonus for its timing.
    void addCombo(ComboHit hit) { Append(hit, std::nullopt); }
    void calculateHitScore(HitValue& current, const std::optional<HitValue>& previous);
    int getComboScore(int group) const;
    int getTotalComboScore() const;
    void printHitDic(int group) const;

    /// Every hit that was resolved, on either side.
    int hitCount = 0;
    std::optional<Dice> randomInstance;
    int enemyComboCount = 0;
    /// The hits in the present group.
    int playerComboCount = 0;
    int playerComboGroupIdx = 0;
    /// The hits of each group, in order.
    std::map<int, std::vector<HitValue>> dic;
    bool isFirstHitInCurrentRound = true;
    /// Multiplies every hit's score. It is raised around a party member's skill.
    float skillExtraRate = 1;
    CalculateScoreFinished onCalculateScoreFinished;

private:
    void Append(ComboHit hit, const std::optional<HitValue>& previous);
};

}  // namespace torvi
