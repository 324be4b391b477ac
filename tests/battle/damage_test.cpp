/*
 * Checks the damage rule, the command table and the combo score by worked numbers. The damage
 * tests use two bare fighters and one command, load the dice, and compare the result for each
 * element with a sum done by hand. The combo tests drive the game's clock instead, because a hit's
 * score depends on the time since the hit before it.
 */
#include "battle/rules/battle_calculator.h"
#include "engine/core/json.h"
#include "rules_fixture.h"

namespace torvi {
namespace {

using testing::ElementsAre;

// A roll above the critical threshold, so the hit stays an ordinary one.
constexpr int kNoCrit = 10000;
// The second roll is a percentage of the damage, so 100 leaves it as it is and 105 adds a
// twentieth.
constexpr int kEvenRoll = 100;

// The attacker's attack value is 1000 here, so with the plain command an element at full share
// does 1000 damage.
class DamageTest : public RulesTest {
protected:
    // Each element uses two rolls in turn, first the critical one and then the spread. The dice
    // are loaded afresh for every hit, so the list must follow the order of the elements.
    DamageValue Hit(std::string elements, std::vector<int> rolls = {kNoCrit, kEvenRoll}, int hitRate = 100) {
        command.DamageElement = std::move(elements);
        LoadDice(std::move(rolls));
        return BattleCalculator::getHitDamageValue(*hero, *foe, command, hitRate);
    }

    int Total(std::string elements) { return Hit(std::move(elements)).getTotalDamageValue(); }

    BattleCommand command = [] {
        BattleCommand plain;
        // Rates count in ten-thousandths: 10000 is the whole attack value and 15000 is one and a
        // half times it.
        plain.BaseDMGRate = 10000;
        return plain;
    }();
};

TEST_F(DamageTest, EveryFactorTakesPartAndTrueDamageSkipsMostOfThem) {
    command.BaseDMGRate = 15000;
    command.BaseDamage = 30;
    command.ExtraDamage = 7;
    hero->data()->BaseCritLevel = 2200;  // crits up to a roll of 1456, for half as much again
    foe->data()->BaseDef = 4000;         // takes away 42.5 percent
    foe->data()->SetElementDef("9999_2000");
    for (const auto& [kind, value] :
         {std::pair(84, "1000"), {85, "2000"}, {86, "5000"}, {46, "1500"}, {38, "500"}, {30, "700"}, {22, "200"}}) {
        Give(*hero, {.kind = kind, .value = value});
    }

    // The first two elements stand on either side of the threshold: 1456 is critical and 1457 is
    // not. True damage ignores even a roll of 0, which would be critical for the others. The hit
    // rate of 50 halves all three, but the flat 37 is added afterwards and is not halved.
    const DamageValue damage = Hit("1_6000|0_4000|9_4000", {1456, 105, 1457, 95, 0, 103}, 50);
    EXPECT_EQ(damage.values.At(1), 1213);  // 37 + 1500 x 0.7 x 1.98 x 0.5 x 1.5 x 0.575 x 1.25 x 1.05
    EXPECT_EQ(damage.values.At(0), 361);   // 37 + 1500 x 0.4 x 1.98 x 0.5 x 0.575 x 0.95
    EXPECT_EQ(damage.values.At(9), 346);   // 37 + 1500 x 0.4 x 0.5 x 1.03
    EXPECT_EQ(damage.getTotalDamageValue(), 1920);
}

TEST_F(DamageTest, ACommandsOwnBoostJoinsTheFactorThatItsTypeNames) {
    Give(*hero, {.kind = 84, .value = "10000"});
    Give(*hero, {.kind = 85, .value = "2500"});
    command.DMGRateBoost = 5000;
    // The effects alone give 1000 x 2 x 1.25 = 2500. A boost of 0.5 makes that 2.5 x 1.25 for type
    // 1 and 2 x 1.75 for type 2, while type 3 multiplies by a factor of its own, 1.5. Types 0 and
    // 4 leave the boost out.
    for (const auto& [type, total] : {std::pair(0, 2500), {1, 3125}, {2, 3500}, {3, 3750}, {4, 2500}}) {
        command.DMGRateBoostType = type;
        EXPECT_EQ(Total("0_10000"), total) << type;
    }
}

TEST_F(DamageTest, OddDataGivesSoundDamage) {
    // An element named twice keeps its last entry, 500, instead of adding up to 1500.
    EXPECT_THAT(Hit("1_10000|1_5000", {kNoCrit, 100, kNoCrit, 100}).values.Values(), ElementsAre(500));
    // The exact value is -2.5, and rounding goes towards the lower number, not towards zero.
    EXPECT_EQ(Total("0_-25"), -3) << "healing is rounded down too";

    // An empty, unreadable or absent entry changes nothing, and neither does an element below
    // zero.
    foe->data()->SetElementDef("0__oops");
    for (const char* elements : {"1_10000", "2_10000", "8_10000", "-1_10000"})
        EXPECT_EQ(Total(elements), 1000) << elements;

    // One bad entry rejects the whole text: the good first part of "1_100|2_" gives no damage
    // either.
    for (const char* elements : {"", "1", "x_100", "1_100|2_", "1_2_3"}) {
        EXPECT_TRUE(Hit(elements).values.IsEmpty()) << elements;
        EXPECT_TRUE(TakeError("malformed damage elements"));
    }
}

TEST_F(DamageTest, EffectDamageComesFromTheAttackersSkillDamageEntries) {
    EXPECT_TRUE(BattleCalculator::getFigureEffectDamageValue(*hero, *foe).values.IsEmpty());

    // The ten numbers are damage by element, from 0 to 9.
    Give(*hero, {.kind = 99})
        ->createIntArrayWaveData(CharacterWaveData::Type::SkillDamage, {100, 200, 0, 0, 0, 0, 0, 0, 0, 400});
    Give(*foe, {.kind = 63, .value = "5000"});
    foe->data()->SetElementDef("0_5000");
    // A loaded list would have to match the number of rolls exactly. Answering by the lower bound
    // tells a critical roll, which starts at 0, from a spread roll.
    engine::Shared<LoadedDice>().roll = [](int min, int) { return min == 0 ? kNoCrit : kEvenRoll; };
    // 100 x 0.5 = 50, and 200 x 0.5 x 1.5 = 150, as the second element's entry raises its damage
    // by half. The last element keeps its full 400.
    EXPECT_THAT(BattleCalculator::getFigureEffectDamageValue(*hero, *foe).values.Values(),
                ElementsAre(50, 150, 0, 0, 0, 0, 0, 0, 0, 400));
}

TEST_F(DamageTest, RollsVaryWithinARunAndRepeatWithItsSeed) {
    const auto rolls = [this] {
        // A restart returns the generator to its seed, so each call of this helper lists the start
        // of the same sequence.
        Restart();
        std::vector<int> values;
        for (int i = 0; i < 8; ++i) values.push_back(BattleCalculator::RandomInstance().Next(0, 1000000));
        return values;
    };
    const std::vector<int> first = rolls();
    EXPECT_EQ(std::set(first.begin(), first.end()).size(), first.size());
    EXPECT_EQ(rolls(), first);
}

TEST_F(DamageTest, TheCommandTableIsLaidOverTheListedCommandsOfAModel) {
    CommandMgr::ParseJson(engine::Json::Parse(R"([
        {"CommandID": "11", "CommandName": "Cut", "Animation": "x", "BaseDamage": 5, "BaseDMGRate": 9000,
         "DamageElement": "1_10000", "ExtraEffect": "7"},
        {"CommandID": "12", "CommandName": "Jab", "Animation": "x", "BaseDamage": 5, "BaseDMGRate": 9000,
         "DamageElement": "1_10000", "ExtraEffect": "7"}])"));
    const BattleCommands commands = ParseBattleCommands(R"([
        {"CommandId": "11", "AnimId": "A_Attack1", "TimelineRes": "Intro",
         "DMGRateBoost": 500, "DMGRateBoostType": 3, "ExtraDamage": 9},
        {"CommandId": "12", "DMGRateBoost": 500}])");
    // The list names one known command, an empty id and one that the table lacks. The last two are
    // passed over, and command 12 stays as the model wrote it because it is not listed.
    ApplyCommandTable(commands, "11__99");

    const BattleCommand& cut = *commands.at(0);
    // The animation and the timeline stay the model's own, while the name, the element and the
    // effect come from the table.
    EXPECT_EQ(std::tie(cut.CommandName, cut.AnimId, cut.TimelineRes, cut.DamageElement, cut.ExtraEffect),
              std::tuple("Cut", "A_Attack1", "Intro", "1_10000", "7"));
    // The table's row has no boost and no extra damage, so the model's 500, 3 and 9 give way to
    // the defaults 0, 1 and 0.
    EXPECT_EQ(std::tie(cut.BaseDamage, cut.BaseDMGRate, cut.DMGRateBoost, cut.DMGRateBoostType, cut.ExtraDamage),
              std::tuple(5, 9000, 0, 1, 0));
    EXPECT_EQ(commands.at(1)->DMGRateBoost, 500);
    EXPECT_THROW(ParseBattleCommands(R"([{"BaseDamage": "five"}])"), engine::Error);
}

using ComboTest = support::GameDriver;

TEST_F(ComboTest, QuickHitsEarnABonusAndALateOneOpensANewGroup) {
    const engine::Ref<BattleCalculator> calculator = BattleCalculator::Instance();
    std::vector<int> groupScores;
    // Waits the given number of quarter seconds and then lands a hit worth 10 points with a window
    // of one second. The callback receives the running score of the hit's group.
    const auto hitAfter = [&](int quarterSeconds) {
        Step(quarterSeconds, 0.25);
        calculator->calculateCombo({1, 10}, [&groupScores](int score) { groupScores.push_back(score); });
    };
    for (const int quarterSeconds : {0, 2, 4, 5, 0}) hitAfter(quarterSeconds);
    // A hit at once earns half its points extra, and the bonus shrinks to nothing at the window's
    // end. After half a second it is 2.5, cut to 2, so 10 + 12 = 22; after a full second it is 0,
    // which gives 32. At 1.25 seconds a new group opens at 10, and an immediate hit adds 15.
    EXPECT_THAT(groupScores, ElementsAre(10, 22, 32, 10, 25));
    EXPECT_EQ(calculator->playerComboCount, 2);

    calculator->isFirstHitInCurrentRound = true;
    calculator->skillExtraRate = 1.5f;
    hitAfter(40);
    EXPECT_EQ(groupScores.back(), 40) << "a round's first hit joins the old group, however late";
    // The late hit adds 10 x 1.5 = 15 to the open group's 25, and the closed group keeps its 32.
    EXPECT_EQ(calculator->getTotalComboScore(), 72);

    calculator->clearComboCache();
    EXPECT_EQ(calculator->getTotalComboScore(), 0);
}

TEST_F(ComboTest, AHitOnTheLastStepOfItsWindowJoinsTheGroupWithoutABonus) {
    const engine::Ref<BattleCalculator> calculator = BattleCalculator::Instance();
    std::vector<int> groupScores;
    const auto hitAfter = [&](int steps) {
        Step(steps, 0.02);
        calculator->calculateCombo({0.6f, 10}, [&groupScores](int score) { groupScores.push_back(score); });
    };
    // From step 77, 0.6 s on rounded readings would be a hair short of 30 steps.
    for (const int steps : {77, 30, 31}) hitAfter(steps);
    // The window of 0.6 seconds is 30 steps of 0.02: the hit on step 30 still joins, and the one
    // on step 31 opens a group.
    EXPECT_THAT(groupScores, ElementsAre(10, 20, 10));
    EXPECT_EQ(calculator->playerComboGroupIdx, 1);
}

TEST_F(ComboTest, HitsCountTwiceAfterTheHundredthAndAWindowOfZeroEarnsNoBonus) {
    const engine::Ref<BattleCalculator> calculator = BattleCalculator::Instance();
    // No time passes between these hits, so a window of zero keeps them in one group.
    for (int hit = 0; hit < 101; ++hit) calculator->calculateCombo({0, 10});
    EXPECT_EQ(calculator->getComboScore(0), 100 * 10 + 20);

    // Instance() makes a new calculator once the old one's object is gone, and no score carries
    // over.
    calculator->Owner().DestroyNow();
    EXPECT_EQ(BattleCalculator::Instance()->getTotalComboScore(), 0);
}

}  // namespace
}  // namespace torvi
