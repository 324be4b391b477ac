/*
 * Scores hits in groups, where a hit joins the present group if it lands soon enough after the one
 * before. calculateCombo chooses the group, Append counts and stores the hit, and
 * calculateHitScore prices the stored entry and reports the group's new total. The group index,
 * the hit count and the hits in dic therefore have to change together. Damage uses none of that
 * state: it is worked out from both fighters' data and a fresh generator.
 */
#include "battle/rules/battle_calculator.h"

#include <mutex>

#include "battle/rules/combatant.h"
#include "battle/rules/rates.h"
#include "engine/scene/scene.h"

namespace torvi {
namespace {

/// A group's hits count once more for each such run of hits before them.
constexpr int kHitsPerMultiplier = 100;
/// What a hit earns on top for coming at the same moment as the one before.
constexpr float kBestTimeBonus = 0.5f;

/// The class-wide state of `BattleCalculator`, made with the first look for the scene's calculator.
struct ClassWide {
    engine::Ref<BattleCalculator> instance;
    std::mutex syncObject;
};

// The factor falls in a straight line from 1.5 at no gap to 1 at the window's end. With a window
// of 2 seconds and a gap of 0.5, 1.5 seconds are left, which gives 1 + 1.5 * 0.5 / 2 = 1.375. A
// window of zero would divide by zero, so it earns no bonus.
float TimeBonus(const HitValue& current, const std::optional<HitValue>& previous) {
    if (!previous || previous->comboDuration == 0) return 1;
    const float timeLeft = previous->comboDuration - (current.hitStep - previous->hitStep);
    return 1 + timeLeft * kBestTimeBonus / previous->comboDuration;
}

}  // namespace

void HitValue::printValue() const {
    engine::LogInfo("comboDuration:{}", comboDuration);
    engine::LogInfo("baseComboScore:{}", baseComboScore);
    engine::LogInfo("击中时间:{}", hitTime);
    engine::LogInfo("得到分数:{}", hitScore);
}

std::mutex& BattleCalculator::syncObject() {
    return engine::Shared<ClassWide>().syncObject;
}

engine::Ref<BattleCalculator> BattleCalculator::Instance() {
    // Bound by reference, so that a calculator found or made below is kept for later calls.
    engine::Ref<BattleCalculator>& instance = engine::Shared<ClassWide>().instance;
    if (instance) return instance;
    instance = engine::FindComponent<BattleCalculator>();
    if (!instance) instance = engine::Object::Create()->Add<BattleCalculator>();
    instance->Owner().SetName("BattleCalculater");
    return instance;
}

std::int32_t BattleCalculator::GetRandomSeed() {
    return static_cast<std::int32_t>(engine::Shared<engine::Random>().NextBits());
}

DamageValue BattleCalculator::getHitDamageValue(Combatant& atk, Combatant& def, const BattleCommand& command,
                                                int hitDamageRate) {
    Dice dice = RandomInstance();
    return HitDamage(*atk.data(), *def.data(), command, hitDamageRate, dice);
}

DamageValue BattleCalculator::getFigureEffectDamageValue(Combatant& atk, Combatant& def) {
    Dice dice = RandomInstance();
    return FigureEffectDamage(*atk.data(), *def.data(), dice);
}

void BattleCalculator::clearComboCache() {
    playerComboCount = 0;
    playerComboGroupIdx = 0;
    dic.clear();
    isFirstHitInCurrentRound = true;
}

void BattleCalculator::calculateCombo(ComboHit hit, CalculateScoreFinished callback) {
    onCalculateScoreFinished = std::move(callback);
    // The subscript creates a group that is absent, so an empty one must be ruled out before
    // back() is used.
    const std::vector<HitValue>& group = dic[playerComboGroupIdx];
    if (std::exchange(isFirstHitInCurrentRound, false) || group.empty()) {
        addCombo(hit);
    } else if (engine::Time().Fixed() - group.back().hitStep <= group.back().comboDuration) {
        // The optional parameter takes a copy of the last hit before Append grows the vector; a
        // reference into the vector could dangle once its entries move.
        Append(hit, group.back());
    } else {
        ++playerComboGroupIdx;
        // Append raises the count before scoring, so the new group's first hit is number 1 again.
        playerComboCount = 0;
        addCombo(hit);
    }
}

void BattleCalculator::Append(ComboHit hit, const std::optional<HitValue>& previous) {
    ++playerComboCount;
    const engine::Clock& clock = engine::Time();
    calculateHitScore(dic[playerComboGroupIdx].emplace_back(HitValue{hit, clock.Game(), 0, clock.Fixed()}), previous);
}

void BattleCalculator::calculateHitScore(HitValue& current, const std::optional<HitValue>& previous) {
    // Integer division: hits 1 to 100 count once, and hit 101 counts twice.
    const int multiplier = (playerComboCount - 1) / kHitsPerMultiplier + 1;
    current.hitScore =
        engine::TruncateToInt(TimeBonus(current, previous) * (skillExtraRate * (current.baseComboScore * multiplier)));
    if (onCalculateScoreFinished) onCalculateScoreFinished.CallOnce(getComboScore(playerComboGroupIdx));
}

int BattleCalculator::getComboScore(int group) const {
    std::int64_t score = 0;
    // at() throws for a group that has no entry, as group 0 has none right after clearComboCache.
    for (const HitValue& hit : dic.at(group)) score += hit.hitScore;
    return Saturate(score);
}

int BattleCalculator::getTotalComboScore() const {
    std::int64_t score = 0;
    for (const auto& [group, hits] : dic) score += getComboScore(group);
    return Saturate(score);
}

void BattleCalculator::printHitDic(int group) const {
    const auto found = dic.find(group);
    if (found == dic.end()) return;
    engine::LogInfo("***************************   连击批次<{}>   ***************************", group);
    int count = 0;
    for (const HitValue& hit : found->second) {
        engine::LogInfo("---------------------------------  第{}击  ----------------------------------", count++);
        hit.printValue();
    }
}

}  // namespace torvi
