/*
 * Derives a fighter's stats from its base values, the story's attribute levels and the entries of
 * its status effects. The stats are worked out anew on each call, so a change of effects shows at
 * the next read. The getters gather entries by type through ForEachEntry, and Scaled joins flat
 * changes and rates for attack, defence and maximum HP. SP is gained in two steps: a setter puts
 * the gain in SPGain, and updateSp moves it to CurrentSP.
 */
#include "battle/rules/character_data.h"

#include "battle/rules/battle_result_calculator.h"
#include "battle/rules/combatant.h"
#include "battle/rules/rates.h"
#include "engine/core/text.h"
#include "engine/scene/schema.h"
#include "story/torvi_user_data.h"

namespace torvi {
namespace {

using Wave = CharacterWaveData::Type;

constexpr float kMaxBaseCritRate = 6500;
// The divisor grows with the level: at level 50 it is 15000 + 50 * 100 = 20000, so a crit level of
// 4000 gives a fifth of kWholeRate.
constexpr float kCritRateDivisor = 15000;
constexpr float kCritRateDivisorPerLevel = 100;
/// The crit level at which a crit adds half the damage.
constexpr float kCritPowerMidpoint = 2200;
/// The defence that earns half of `kInjuryLimit`.
constexpr float kInjuryMidpoint = 4000;
constexpr float kInjuryLimit = 0.85f;
// Holds for the rate from defence alone; effects can raise the final one past it, up to
// kWholeRate.
constexpr float kMaxBaseInjury = 7000;
/// No hit, dealt or taken, gives less than this many times the base SP.
constexpr std::int64_t kLeastSpGains = 10;
constexpr int kHitSpDivisor = 10;

/// A base value with the bonus of the story's level for that attribute, which enemies get as well.
int Levelled(int base, int StoryProgress::*level, int LevelUpData::*bonus) {
    // The two member pointers pick the story level and the matching bonus column. A bonus of 25
    // makes 250 of a base of 200; a level without a row leaves the base as it is.
    const auto row = BattleResultCalculator::Instance().getLevelUpData(TorviUserData::Instance().*level);
    const float factor = row ? 1 + FromPercent((*row).*bonus) : 1;
    return engine::TruncateToInt(factor * static_cast<float>(base));
}

// Flat changes come in before the rate and are scaled with the base: 100 with a flat 20 and a rate
// of one half gives 180, not 170.
int Scaled(std::int64_t flat, std::int64_t rate) {
    return engine::TruncateToInt((1 + FromRate(rate)) * static_cast<float>(flat));
}

float AsRate(float part, float whole) {
    // The sums used as divisors can reach zero, for instance when effects push the crit level to
    // -2200 in BaseCritPower.
    return whole == 0 ? 0 : part * kWholeRate / whole;
}

float ClampRate(float rate, float highest = kWholeRate) {
    return std::clamp(rate, 0.0f, highest);
}

}  // namespace

void CharacterData::Describe(engine::Schema<CharacterData>& schema) {
    schema.Optional("BaseAtk", &CharacterData::BaseAtk)
        .Optional("BaseDef", &CharacterData::BaseDef)
        .Optional("BaseHp", &CharacterData::BaseHp)
        .Optional("BaseCritLevel", &CharacterData::BaseCritLevel)
        .Optional("Level", &CharacterData::Level)
        .Optional("ElementAtk", &CharacterData::ElementAtk)
        .Optional("ElementDef", &CharacterData::ElementDef)
        .Optional("fShieldValue", &CharacterData::fShieldValue)
        .Optional("nMaxAttackNum", &CharacterData::nMaxAttackNum)
        .Optional("nMaxSkillNum", &CharacterData::nMaxSkillNum)
        .Optional("nMaxOperateNum", &CharacterData::nMaxOperateNum)
        .Optional("BaseSp", &CharacterData::BaseSp)
        .Optional("MaxSp", &CharacterData::MaxSp)
        .Optional("CurrentHP", &CharacterData::CurrentHP)
        .Optional("CurrentSP", &CharacterData::CurrentSP);
}

void CharacterData::setCharacter(const engine::Ref<Combatant>& unit) {
    // Operations granted to the former unit are taken back when the unit is cleared or replaced;
    // setting the same unit again keeps them. After a grant of 2, both limits drop by 2 and the
    // record returns to 0.
    if (!unit || unit != character_) GrantOperations(Saturate(-std::int64_t{grantedOperations_}));
    character_ = unit;
}

void CharacterData::SetElementDef(std::string_view text) {
    // An empty text restores the default that a new CharacterData has.
    ElementDef = text.empty() ? CharacterData().ElementDef : engine::Split(text, '_');
}

void CharacterData::GrantOperations(int count) {
    // The record moves with both limits, so that setCharacter knows how much to take back.
    for (int* total : {&nMaxOperateNum, &nMaxAttackNum, &grantedOperations_}) {
        *total = Saturate(std::int64_t{*total} + count);
    }
}

template <class Visitor>
void CharacterData::ForEachEntry(Wave type, Visitor visit) const {
    // Without a unit there are no entries, so the sums are 0 and the stats rest on the base
    // values.
    if (!character_) return;
    for (const auto& effect : character_->figureEffects) {
        for (const CharacterWaveData& entry : effect->waveDatas) {
            if (entry.type == type) visit(entry);
        }
    }
}

int CharacterData::getWaveIntValue(Wave type) const {
    std::int64_t sum = 0;
    ForEachEntry(type, [&sum](const CharacterWaveData& entry) { sum += entry.intValue; });
    return Saturate(sum);
}

// The sum is held to the largest cap among the entries, not each entry to its own. Values 300 and
// 400 with caps 500 and 600 add up to 700 and give 600. With no entries the result is 0.
int CharacterData::getLimitWaveIntValue(Wave type) const {
    std::int64_t sum = 0, largestCap = 0;
    ForEachEntry(type, [&](const CharacterWaveData& entry) {
        const CappedValue capped = ParseCappedValue(entry.stringValue).value_or(CappedValue{});
        sum += capped.value;
        largestCap = std::max<std::int64_t>(largestCap, capped.cap);
    });
    return Saturate(std::min(sum, largestCap));
}

// Keeps one number for each entry, where getWaveIntValue would add them up.
std::vector<int> CharacterData::getIntArrayOfWaveValue(Wave type) const {
    std::vector<int> values;
    ForEachEntry(type, [&values](const CharacterWaveData& entry) { values.push_back(entry.intValue); });
    return values;
}

std::vector<int> CharacterData::getWaveIntArrayValue(Wave type) const {
    std::vector<int> sums;
    ForEachEntry(type, [&sums](const CharacterWaveData& entry) {
        // The list only grows, and new places start at 0, so arrays of different lengths can be
        // added place by place: {1, 2} and {3, 4, 5} give {4, 6, 5}.
        sums.resize(std::max(sums.size(), entry.intArrayValue.size()));
        for (std::size_t i = 0; i < entry.intArrayValue.size(); ++i)
            sums[i] = Saturate(std::int64_t{sums[i]} + entry.intArrayValue[i]);
    });
    return sums;
}

std::int64_t CharacterData::Net(Wave boost, Wave down) const {
    // The first value is widened, so the subtraction is done in 64 bits and can't overflow.
    return std::int64_t{getWaveIntValue(boost)} - getWaveIntValue(down);
}

std::int64_t CharacterData::NetLimited(Wave boost, Wave down) const {
    return std::int64_t{getLimitWaveIntValue(boost)} - getLimitWaveIntValue(down);
}

int CharacterData::ATK() const {
    const int base = Levelled(BaseAtk, &TorviUserData::AtckLevel, &LevelUpData::Atk);
    // The overlay rates are capped on their own, boosts and downs apart, and only then added to
    // the uncapped rates.
    return Scaled(
        base + Net(Wave::AtkBoost, Wave::AtkDown),
        Net(Wave::AtkBoostRate, Wave::AtkDownRate) + NetLimited(Wave::OverlayAtkBoostRate, Wave::OverlayAtkDownRate));
}

int CharacterData::DEF() const {
    const int base = Levelled(BaseDef, &TorviUserData::DefLevel, &LevelUpData::Def);
    return Scaled(
        base + Net(Wave::DefBoost, Wave::DefDown),
        Net(Wave::DefBoostRate, Wave::DefDownRate) + NetLimited(Wave::OverlayDefBoostRate, Wave::OverlayDefDownRate));
}

int CharacterData::MaxHP() const {
    const int base = Levelled(BaseHp, &TorviUserData::HpLevel, &LevelUpData::MaxHp);
    return Scaled(base + Net(Wave::MaxHPBoost, Wave::MaxHPDown), Net(Wave::MaxHPBoostRate, Wave::MaxHPDownRate));
}

int CharacterData::CritLevel() const {
    return Saturate(BaseCritLevel + Net(Wave::CritLevelBoost, Wave::CritLevelDown));
}

float CharacterData::BaseCritRate() const {
    return ClampRate(AsRate(CritLevel(), Level * kCritRateDivisorPerLevel + kCritRateDivisor), kMaxBaseCritRate);
}

float CharacterData::CritRate() const {
    // Clamped a second time, since effects are added after the cap on the base rate and could
    // leave the range on either side.
    return ClampRate(BaseCritRate() + getWaveIntValue(Wave::CritRateBoost) - getWaveIntValue(Wave::CritRateDown));
}

float CharacterData::BaseCritPower() const {
    const float level = CritLevel();
    return AsRate(level, level + kCritPowerMidpoint);
}

float CharacterData::CritPower() const {
    // Unlike the crit rate, this is not clamped, so effects can take it above kWholeRate or below
    // zero.
    return BaseCritPower() + getWaveIntValue(Wave::CritPowerBoost) - getWaveIntValue(Wave::CritPowerDown);
}

float CharacterData::BaseInjury() const {
    const float defence = DEF();
    // The curve flattens as defence grows: 4000 gives 0.85 * 4000 / 8000 = 0.425 of kWholeRate,
    // and 12000 gives 0.6375.
    return ClampRate(AsRate(kInjuryLimit * defence, defence + kInjuryMidpoint), kMaxBaseInjury);
}

float CharacterData::Injury() const {
    return ClampRate(BaseInjury() + getWaveIntValue(Wave::InjuryBoost) - getWaveIntValue(Wave::InjuryDown));
}

int CharacterData::MAXSP() const {
    return Saturate(std::int64_t{MaxSp} + getWaveIntValue(Wave::MaxSp));
}

float CharacterData::SpRateFactor() const {
    return 1 + FromRate(Net(Wave::SPBoostRate, Wave::SPDownRate));
}

// Replaces a gain that is still waiting, so updateSp has to run first if that one is to count.
// With a levelled base of 5 and no SP effects, a rate of 50 gives 250, while a rate of 4 gives 20
// and is lifted to the least gain, 50.
void CharacterData::setAttackSPGain(int hitDamageRate) {
    const std::int64_t base = Levelled(BaseSp, &TorviUserData::SpLevel, &LevelUpData::Sp);
    const int gain = engine::TruncateToInt(static_cast<float>(hitDamageRate * base) * SpRateFactor());
    SPGain = std::max(gain, Saturate(kLeastSpGains * base));
}

void CharacterData::setHitSPGain(int Damage) {
    const int maxHp = MaxHP();
    // A maximum of 0 HP would divide by zero; the gain then falls back to the least one.
    const float share = maxHp == 0 ? 0 : static_cast<float>(Damage) / static_cast<float>(maxHp);
    // The gain follows the share of maximum HP that the damage makes up, and uses BaseSp without
    // the story's bonus. The integer division drops the remainder, so a BaseSp under 10 gives 0
    // here and only the least gain is left.
    const int gain =
        engine::CeilToInt(SpRateFactor() * static_cast<float>(BaseSp / kHitSpDivisor) * share * kWholeRate);
    SPGain = std::max(gain, Saturate(kLeastSpGains * BaseSp));
}

void CharacterData::updateSp() {
    // The waiting gain is set to 0 as it is read, so a second call adds nothing. With 95 SP, a
    // gain of 20 and a maximum of 100, the result is 100; SP above a maximum that has since
    // dropped is cut to it as well.
    CurrentSP = std::min(Saturate(std::int64_t{CurrentSP} + std::exchange(SPGain, 0)), MAXSP());
}

}  // namespace torvi
