/*
 * Builds two small sides of units without a running battle and supplies the effects and dice rolls
 * that rule tests need. Define writes a row into the shared effect table, and Give goes on to hand
 * that effect to a unit through its commands, the way the unit normally reads them.
 */
#include "rules_fixture.h"

namespace torvi {
namespace {

engine::Ref<PaperUnit> MakeUnit(const std::string& name) {
    const engine::Ref<PaperUnit> unit = engine::Object::Create(name)->Add<PaperUnit>();
    unit->Name = name;
    unit->data()->BaseAtk = 1000;
    unit->data()->BaseHp = 10000;
    // HP starts below the base value, so healing has room to show as well as damage.
    unit->data()->CurrentHP = 8000;
    return unit;
}

}  // namespace

void RulesTest::SetUp() {
    GameDriver::SetUp();
    hero = MakeUnit("hero");
    mate = MakeUnit("mate");
    foe = MakeUnit("foe");
    foe2 = MakeUnit("foe2");
    foe3 = MakeUnit("foe3");
    // The gap in the hero's side makes rules that walk these lists meet a null entry. Both lists
    // include the unit itself, and foe2 and foe3 get none of their own.
    hero->mates = mate->mates = foe->opponents = {hero, nullptr, mate};
    hero->opponents = mate->opponents = foe->mates = {foe, foe2, foe3};
}

void RulesTest::Define(int id, const EffectRow& row) {
    ExtraEffectInfo& info = *ExtraeffectMgr::_infos().Set(id, std::make_shared<ExtraEffectInfo>());
    info.effectID = std::to_string(id);
    info.effectType = row.kind;
    info.effectValue = row.value;
    info.effectTiming = static_cast<int>(row.timing);
    info.effectTarget = static_cast<int>(row.target);
    info.calculateType = row.stacks;
    info.effectDuration = row.duration;
    info.effectCondition = row.condition;
    info.effectConditionTarget = row.conditionTarget;
    info.effectRemoveTiming = static_cast<int>(row.removeTiming);
    info.effectRemoveCondition = row.removeCondition;
    info.effectRemoveTarget = "1";
}

std::shared_ptr<FigureEffect> RulesTest::Give(Combatant& unit, const EffectRow& row) {
    // A new id for every call keeps the search below from finding an effect given earlier. The
    // unit's commands are replaced, and the result is null if the unit did not take the effect on.
    Define(++nextId_, row);
    const std::string id = std::to_string(nextId_);
    unit.commands = ParseBattleCommands(R"([{"ExtraEffect": "0"}, {"ExtraEffect": ")" + id + R"("}])");
    unit.initFigureEffectInBattleCommands();
    for (const auto& effect : unit.figureEffects) {
        if (effect->effectID == id) return effect;
    }
    return nullptr;
}

void RulesTest::LoadDice(std::vector<int> rolls) {
    engine::Shared<LoadedDice>().roll = [rolls, next = std::size_t{0}](int min, int max) mutable {
        // Rolls are handed out in order, and at() throws when a test draws more than it loaded.
        // The upper bound is exclusive.
        const int roll = rolls.at(next++);
        EXPECT_TRUE(roll >= min && roll < max) << roll << " cannot be rolled from " << min << " to below " << max;
        return roll;
    };
}

}  // namespace torvi
