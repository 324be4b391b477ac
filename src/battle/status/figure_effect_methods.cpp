/*
 * Carries out what a status effect does to one target. DoAction looks up the effect's kind in
 * `kMethods`, packs effect, owner, target and the table's settings into a Firing, and calls the
 * handler. Some handlers change the target at once, through damage, healing, extra operations or
 * effects added and removed. Others leave a modifier on the effect, for as long as it keeps it.
 * Effects that add effects can nest, so a shared list of the ids in progress stops them from going
 * round in circles.
 */
#include "battle/status/figure_effect_methods.h"

#include <algorithm>

#include "battle/rules/combatant.h"
#include "battle/rules/rates.h"
#include "battle/status/figure_effect_manager.h"
#include "data/tables/battle_tables.h"
#include "engine/core/log.h"
#include "engine/core/text.h"

namespace torvi {
namespace {

using Kind = EffectKind;
using Wave = CharacterWaveData::Type;

// Places run from 0 to 9 in a damage family and from 0 to 7 in a family of element modifiers.
// PlaceOf is tested against these widths.
constexpr int kDamageElements = 10;
constexpr int kModifiedElements = 8;

/// One effect acting on one target.
struct Firing {
    // The level is the target's, not the owner's, so one effect can have different strengths on
    // two targets.
    int LevelValue() const { return effect.getEffectValueByCharacterLevel(target.data()->Level); }

    // DoAction fills these members by position, so their order must match its braces.
    FigureEffect& effect;
    Combatant& owner;
    Combatant& target;
    Wave wave;
    /// The kind's place in its family.
    int element;
};

/// The values of a damage kind go by element, not by level.
std::optional<int> ElementValue(const Firing& firing) {
    // With "100|200", element 0 gets 100 and element 1 gets 200. Element 2 has no item and so no
    // value, and its handler deals no damage.
    const std::vector<std::string> items = engine::Split(firing.effect.effectValue, '|');
    return firing.element < std::ssize(items) ? engine::TryParseInt(items[firing.element]) : std::nullopt;
}

/// Only the server has the command for this, so offline these effects deal nothing.
void DealDamage(const Firing& firing, int rate) {
    const auto command = BattlecommandMgr::GetInfoById(BattlecommandMgr::kEffectDamageId);
    if (!command) return;
    // The element counts from 0: the third kind of a family with a rate of 1500 gives "2_1500".
    command->DamageElement = fmt::format("{}_{}", firing.element, rate);
    firing.target.TakeEffectDamage(firing.owner, *command);
}

void DealRegularDamage(const Firing& firing) {
    if (const auto rate = ElementValue(firing)) DealDamage(firing, *rate);
}

// The share is taken from the HP that the target has at this moment, so it shrinks as the target
// weakens. RecoverPercentHp goes by the maximum instead.
void DealPercentDamage(const Firing& firing) {
    if (const auto share = ElementValue(firing))
        DealDamage(firing, ShareOf(firing.target.data()->CurrentHP, *share, kWholeRate));
}

// The other elements stay 0. The second kind of a family with a level value of 300 fills place 1
// with 300 and nothing else.
void ModifyElement(const Firing& firing) {
    CharacterWaveData::ElementValues values{};
    values.at(firing.element) = firing.LevelValue();
    firing.effect.createIntArrayWaveData(firing.wave, values);
}

// The target is asked to make the modifier and is handed the effect, while the table entry says
// which stat it concerns.
void ModifyStat(const Firing& firing) {
    firing.target.createIntWaveData(firing.effect, firing.wave);
}

// Takes the same route as ModifyStat, but through the target's method for limited values. The four
// OVERLAY kinds use it.
void ModifyCappedStat(const Firing& firing) {
    firing.target.createLimitWaveData(firing.effect, firing.wave);
}

// Target lists include the dead, so a heal for a whole side gets here for them too and must leave
// them as they are.
void Heal(Combatant& target, int amount) {
    CharacterData& stats = *target.data();
    // A member that enters the battle without HP is declared dead only after its first effects have fired.
    if (target.IsDead() || stats.CurrentHP <= 0) return;
    // The sum is made in 64 bits, so a large heal cannot overflow before it is cut to the maximum.
    // With 900 of 1000 HP, a heal of 300 ends at 1000.
    stats.CurrentHP = std::min(Saturate(std::int64_t{stats.CurrentHP} + amount), stats.MaxHP());
    target.RefreshHpBar();
}

void RecoverRegularHp(const Firing& firing) {
    Heal(firing.target, firing.LevelValue());
}

void RecoverPercentHp(const Firing& firing) {
    Heal(firing.target, ShareOf(firing.target.data()->MaxHP(), firing.LevelValue(), kWholeRate));
}

/// Marks, for as long as it lives, an effect that is in the middle of adding another.
class ChainLink {
public:
    // The id goes on at construction and comes off at destruction, also when an error is raised in
    // between. Links are nested, so the last id is this link's own.
    explicit ChainLink(const std::string& id) { ids_.push_back(id); }
    ~ChainLink() { ids_.pop_back(); }
    // A copy would take off an id that it had never put on.
    ChainLink(const ChainLink&) = delete;
    ChainLink& operator=(const ChainLink&) = delete;

    bool ChainHas(const std::string& id) const { return std::ranges::count(ids_, id) > 0; }

private:
    struct Chain {
        std::vector<std::string> ids;
    };

    // One list serves every link, because a nested firing runs through FigureEffect::active, which
    // has no parameter to pass the chain along.
    std::vector<std::string>& ids_ = engine::Shared<Chain>().ids;
};

// The value is a single effect id here, not a list. An id that gives no effect does nothing.
void AddEffect(const Firing& firing) {
    const auto added = FigureEffectManager::Instance().getFigureEffect(firing.effect.effectValue);
    if (!added) return;
    // An effect with another time point waits for it, so it cannot recurse from here and needs no
    // chain check.
    const bool firesAtOnce = added->effectTiming == FigureEffect::TimePoint::ALWAYS;
    // The link is made before the check, so an effect that names itself is caught at once. If A
    // adds B and B adds A, the list is A, B when A comes up again, and the chain stops. The link
    // lives until the end of the function and so covers the nested firing.
    const ChainLink link(firing.effect.effectID);
    if (firesAtOnce && link.ChainHas(added->effectID)) {
        engine::LogWarning("status effect {} ends up adding itself; the chain stops there", added->effectID);
        return;
    }
    // The effect joins the target's list before it fires, and the target then acts as its owner,
    // so its own target rule is read from there.
    firing.target.addFigureEffect(added);
    if (firesAtOnce) added->active(firing.target, true, true);
}

// The ids are split into strings of their own, so they stay valid even if the firing effect is
// among those removed. Each effect is switched off first and then taken off.
void SwitchEffectsOff(const Firing& firing) {
    for (const std::string& id : engine::Split(firing.effect.effectValue, '|')) {
        firing.target.invalidFigureEffect(id);
        firing.target.removeFigureEffectAndShowIt(id);
    }
}

void AddOperations(const Firing& firing) {
    firing.target.data()->GrantOperations(firing.LevelValue());
}

// Gives these kinds a place in the table, so firing one changes nothing and is not reported as out
// of range.
void LogOnly(const Firing& firing) {
    engine::LogInfo("EffectType:{}", KindName(firing.effect.effectType));
}

/// The tag of a handler: the kind that it serves, or the first of a family of kinds with consecutive numbers.
struct MethodAttribute {
    // The result is 0 for the first kind of a family, 2 for the third and negative for a smaller
    // kind. It is worked out in 64 bits because a kind may be whatever number the table row held,
    // and an extreme one would overflow an int.
    std::int64_t PlaceOf(Kind kind) const { return static_cast<std::int64_t>(kind) - static_cast<int>(MethodName); }

    Kind MethodName;
    std::string_view name;
    void (*run)(const Firing&);
    Wave wave{};
    int count = 1;
};

// The first matching entry wins, so the number ranges of the families must not overlap. A family's
// name has no number at its end, because KindName adds it. An entry without a count serves exactly
// one kind.
constexpr MethodAttribute kMethods[] = {
    {Kind::REGULAR_DAMAGE_ATT1, "REGULAR_DAMAGE_ATT", DealRegularDamage, {}, kDamageElements},
    {Kind::PERCENT_DAMAGE_ATT1, "PERCENT_DAMAGE_ATT", DealPercentDamage, {}, kDamageElements},
    {Kind::DECREASE_RESISTANCE_ATT1, "DECREASE_RESISTANCE_ATT", ModifyElement, Wave::ElementDefDown, kModifiedElements},
    {Kind::INCREASE_RESISTANCE_ATT1, "INCREASE_RESISTANCE_ATT", ModifyElement, Wave::ElementDefBoost,
     kModifiedElements},
    {Kind::DECREASE_ATK_ATT1, "DECREASE_ATK_ATT", ModifyElement, Wave::DamageElementDown, kModifiedElements},
    {Kind::INCREASE_ATK_ATT1, "INCREASE_ATK_ATT", ModifyElement, Wave::DamageElementBoost, kModifiedElements},
    {Kind::RECOVERY_REGULAR_HP, "RECOVERY_REGULAR_HP", RecoverRegularHp},
    {Kind::RECOVERY_PERCENT_HP, "RECOVERY_PERCENT_HP", RecoverPercentHp},
    {Kind::INCREASE_ATKBOOST, "INCREASE_ATKBOOST", ModifyStat, Wave::AtkBoost},
    {Kind::DECREASE_ATKDOWN, "DECREASE_ATKDOWN", ModifyStat, Wave::AtkDown},
    {Kind::INCREASE_ATKBOOSTRATE, "INCREASE_ATKBOOSTRATE", ModifyStat, Wave::AtkBoostRate},
    {Kind::DECREASE_ATKDOWNRATE, "DECREASE_ATKDOWNRATE", ModifyStat, Wave::AtkDownRate},
    {Kind::INCREASE_DEFBOOST, "INCREASE_DEFBOOST", ModifyStat, Wave::DefBoost},
    {Kind::DECREASE_DEFDOWN, "DECREASE_DEFDOWN", ModifyStat, Wave::DefDown},
    {Kind::INCREASE_DEFBOOSTRATE, "INCREASE_DEFBOOSTRATE", ModifyStat, Wave::DefBoostRate},
    {Kind::DECREASE_DEFDOWNRATE, "DECREASE_DEFDOWNRATE", ModifyStat, Wave::DefDownRate},
    {Kind::INCREASE_INJURYBOOST, "INCREASE_INJURYBOOST", ModifyStat, Wave::InjuryBoost},
    {Kind::DECREASE_INJURYDOWN, "DECREASE_INJURYDOWN", ModifyStat, Wave::InjuryDown},
    {Kind::INCREASE_MAXHPBOOST, "INCREASE_MAXHPBOOST", ModifyStat, Wave::MaxHPBoost},
    {Kind::DECREASE_MAXHPDOWN, "DECREASE_MAXHPDOWN", ModifyStat, Wave::MaxHPDown},
    {Kind::INCREASE_MAXHPBOOSTRATE, "INCREASE_MAXHPBOOSTRATE", ModifyStat, Wave::MaxHPBoostRate},
    {Kind::DECREASE_MAXHPDOWNRATE, "DECREASE_MAXHPDOWNRATE", ModifyStat, Wave::MaxHPDownRate},
    {Kind::INCREASE_CRITLEVELBOOST, "INCREASE_CRITLEVELBOOST", ModifyStat, Wave::CritLevelBoost},
    {Kind::DECREASE_CRITLEVELDOWN, "DECREASE_CRITLEVELDOWN", ModifyStat, Wave::CritLevelDown},
    {Kind::INCREASE_CRITRATEBOOST, "INCREASE_CRITRATEBOOST", ModifyStat, Wave::CritRateBoost},
    {Kind::DECREASE_CRITRATEDOWN, "DECREASE_CRITRATEDOWN", ModifyStat, Wave::CritRateDown},
    {Kind::INCREASE_CRITPOWERBOOST, "INCREASE_CRITPOWERBOOST", ModifyStat, Wave::CritPowerBoost},
    {Kind::DECREASE_CRITPOWERDOWN, "DECREASE_CRITPOWERDOWN", ModifyStat, Wave::CritPowerDown},
    {Kind::CHANGE_BASESP, "CHANGE_BASESP", ModifyStat, Wave::BaseSp},
    {Kind::INCREASE_SPGAIN, "INCREASE_SPGAIN", ModifyStat, Wave::SPGain},
    {Kind::CHANGE_MAXSP, "CHANGE_MAXSP", ModifyStat, Wave::MaxSp},
    {Kind::INCREASE_SPBOOSTRATE, "INCREASE_SPBOOSTRATE", ModifyStat, Wave::SPBoostRate},
    {Kind::DECREASE_SPDOWNRATE, "DECREASE_SPDOWNRATE", ModifyStat, Wave::SPDownRate},
    {Kind::INCREASE_OVERLAYATKBOOSTRATE, "INCREASE_OVERLAYATKBOOSTRATE", ModifyCappedStat, Wave::OverlayAtkBoostRate},
    {Kind::DECREASE_OVERLAYATKDOWNRATE, "DECREASE_OVERLAYATKDOWNRATE", ModifyCappedStat, Wave::OverlayAtkDownRate},
    {Kind::INCREASE_OVERLAYDEFBOOSTRATE, "INCREASE_OVERLAYDEFBOOSTRATE", ModifyCappedStat, Wave::OverlayDefBoostRate},
    {Kind::DECREASE_OVERLAYDEFDOWNRATE, "DECREASE_OVERLAYDEFDOWNRATE", ModifyCappedStat, Wave::OverlayDefDownRate},
    {Kind::UPDATE_DMGRATEBOOST_1, "UPDATE_DMGRATEBOOST_1", ModifyStat, Wave::DmgRateBoost1},
    {Kind::UPDATE_DMGRATEBOOST_2, "UPDATE_DMGRATEBOOST_2", ModifyStat, Wave::DmgRateBoost2},
    {Kind::UPDATE_DMGRATEBOOST_3, "UPDATE_DMGRATEBOOST_3", ModifyStat, Wave::DmgRateBoost3},
    {Kind::ADD_EXTRAEFFECT, "ADD_EXTRAEFFECT", AddEffect},
    {Kind::REMOVE_EXTRAEFFECT, "REMOVE_EXTRAEFFECT", SwitchEffectsOff},
    {Kind::RESIST_DEBUFF, "RESIST_DEBUFF", LogOnly},
    {Kind::INCREASE_DEBUFFSUCCESSBOOST, "INCREASE_DEBUFFSUCCESSBOOST", LogOnly},
    {Kind::DECREASE_DEBUFFSUCCESSDOWN, "DECREASE_DEBUFFSUCCESSDOWN", LogOnly},
    {Kind::RESIST_SPECIAL_ACTION, "RESIST_SPECIAL_ACTION", LogOnly},
    {Kind::FORBID_ROUND_ACTION, "FORBID_ROUND_ACTION", LogOnly},
    {Kind::ADD_OPERATE_NUM, "ADD_OPERATE_NUM", AddOperations},
    {Kind::COMBINE_EFFECT, "COMBINE_EFFECT", LogOnly},
};

const MethodAttribute* GetMethodAttribute(Kind kind) {
    const auto found = std::ranges::find_if(kMethods, [kind](const MethodAttribute& method) {
        return method.PlaceOf(kind) >= 0 && method.PlaceOf(kind) < method.count;
    });
    return found == std::end(kMethods) ? nullptr : found;
}

}  // namespace

// The third kind of the first family reads "REGULAR_DAMAGE_ATT3", as the place counts from 0 and
// the name from 1. A kind that is not in the table gives its bare number.
std::string KindName(EffectKind kind) {
    const MethodAttribute* handler = GetMethodAttribute(kind);
    if (!handler) return std::to_string(static_cast<int>(kind));
    if (handler->count == 1) return std::string(handler->name);
    return fmt::format("{}{}", handler->name, handler->PlaceOf(kind) + 1);
}

void BaseMethod::DoAction(FigureEffect& effect, Combatant& owner, Combatant& target) {
    if (const MethodAttribute* handler = GetMethodAttribute(effect.effectType)) {
        // The values follow the order of Firing's members. The place fits an int, since the lookup
        // has limited it to the family's width.
        handler->run({effect, owner, target, handler->wave, static_cast<int>(handler->PlaceOf(effect.effectType))});
    } else {
        engine::LogWarning("{} 超过范围", KindName(effect.effectType));
    }
}

}  // namespace torvi
