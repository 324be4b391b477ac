/*
 * Turns the text of a monster's row into one command, and a team into one target. An entry is
 * parsed afresh each time it is asked: its condition is tested first, then one id is drawn by
 * weight and looked up among the unit's own commands. What must outlast the question, such as
 * which conditions are used up, is kept in the unit, so the parsed objects can be thrown away.
 */
#include "battle/ai/battle_ai.h"

#include <algorithm>

#include "battle/ai/random_controller.h"
#include "battle/rules/battle_calculator.h"
#include "battle/rules/rates.h"
#include "data/tables/battle_tables.h"
#include "engine/core/text.h"

namespace torvi {
namespace {

// Errors are held to one entry: a text that cannot be parsed leaves `command` null, and the caller
// goes on to the next entry.
std::shared_ptr<BattleCommand> Ask(const std::string& entry, Combatant& unit) {
    std::shared_ptr<BattleCommand> command;
    if (entry.empty()) return command;
    engine::Guard(fmt::format("the attack \"{}\" of monster {}", entry, unit.monsterInfo->monsterID),
                  [&] { command = BattleAI::AICommand(entry).getAIResult(unit); });
    return command;
}

}  // namespace

BattleAI::Condition::Condition(std::string_view text) : conditionStr(text) {
    const std::vector<std::string> parts = engine::Split(text, '_');
    if (parts.size() < 3) throw engine::Error("a condition needs a type and two percentages");
    type = engine::ParseInt(parts[0]);
    lowPercent = engine::ParseInt(parts[1]);
    highPercent = engine::ParseInt(parts[2]);
}

bool BattleAI::Condition::ifMatchCondition(Combatant& unit) const {
    if (type != BY_HP_PERCENT) return false;
    const int hp = unit.data()->CurrentHP;
    const int maxHp = unit.data()->MaxHP();
    // Both bounds belong to the window: with 200 maximum HP, "1_0_50" holds at 100 HP but not at
    // 101.
    if (hp < ShareOf(maxHp, lowPercent, kWholePercent) || hp > ShareOf(maxHp, highPercent, kWholePercent)) return false;
    // A miss on HP has returned before this count, so it does not use the condition up.
    int& uses = unit.aiAttackCountDic[conditionStr];
    if (uses > 0) return false;
    ++uses;
    return true;
}

BattleAI::AICommand::AICommand(std::string_view text) {
    const std::vector<std::string> halves = engine::Split(text, ':');
    if (halves.size() > 1) condition.emplace(halves[0]);
    for (const std::string& item : engine::Split(halves[condition ? 1 : 0], '|')) {
        const std::vector<std::string> parts = engine::Split(item, '_');
        cn = parts[0];
        // A bare id weighs 100, and a weight of 250 is cut to 100. None falls below 0, so the
        // running total of the draw never shrinks.
        probability = parts.size() > 1 ? std::clamp(engine::ParseFloat(parts[1]), 0.0f, kFullWeight) : kFullWeight;
        cmdName.push_back(cn);
        cmdProbability.push_back(probability);
    }
}

std::shared_ptr<BattleCommand> BattleAI::AICommand::getAIResult(Combatant& unit) const {
    if (condition && !condition->ifMatchCondition(unit)) return nullptr;
    Dice dice = BattleCalculator::RandomInstance();
    const std::vector<std::string> drawn = RandomController().getRandomResult(&dice, cmdName, cmdProbability);
    if (drawn.empty()) return nullptr;
    const auto found = std::ranges::find(unit.commands, drawn.front(), &BattleCommand::CommandId);
    return found == unit.commands.end() ? nullptr : *found;
}

std::optional<std::size_t> BattleAI::DrawTarget(const Combatant::Units& units) {
    std::vector<float> weights;
    // A dead or absent unit keeps its place with weight 0, so that the drawn position still fits
    // the team.
    for (const engine::Ref<Combatant>& unit : units)
        weights.push_back(unit && !unit->IsDead() ? unit->AttackedWeight : 0);
    Dice dice = BattleCalculator::RandomInstance();
    return RandomController::DrawPosition(dice, weights);
}

std::shared_ptr<BattleCommand> BattleAI::calculateAttackTypeByTarget(Combatant& unit) const {
    // Cleared first, so that falling back to the normal attack leaves it false.
    unit.IsMonsterUseSpecialAttack = false;
    if (!unit.monsterInfo) return nullptr;
    std::shared_ptr<BattleCommand> chosen;
    for (const std::string& entry : engine::Split(unit.monsterInfo->specialAttack, ';')) {
        const auto command = Ask(entry, unit);
        if (!command) continue;
        if (!chosen) chosen = command;
        unit.updateSpecialAttack(entry);
        unit.IsMonsterUseSpecialAttack = true;
    }
    return chosen ? chosen : Ask(unit.monsterInfo->normalAttack, unit);
}

}  // namespace torvi
