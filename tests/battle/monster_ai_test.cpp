/*
 * Checks how a monster picks its target and its command, using rolls fixed in advance so that
 * every weighted draw has one right answer. Teach gives the foe its commands and attack texts, and
 * ChoiceAt sets the HP, asks the AI and turns the answer into a short string. The foe remembers
 * which special attacks it has used, so the order of the ChoiceAt calls within a test matters.
 */
#include "battle/ai/battle_ai.h"
#include "battle/ai/random_controller.h"
#include "rules_fixture.h"

namespace torvi {
namespace {

using testing::ElementsAre;

class MonsterAiTest : public RulesTest {
protected:
    // The record of used special attacks is not cleared here.
    void Teach(std::string normal, std::string special = "") {
        foe->commands = ParseBattleCommands(R"([{"CommandId": "1"}, {"CommandId": "2"}, {"CommandId": "3"}])");
        foe->monsterInfo = std::make_shared<MonsterInfo>();
        foe->monsterInfo->normalAttack = std::move(normal);
        foe->monsterInfo->specialAttack = std::move(special);
    }

    /// The id of the command chosen at that HP, with a '!' for a special attack.
    std::string ChoiceAt(int hp = 10000) {
        foe->data()->CurrentHP = hp;
        const auto command = BattleAI().calculateAttackTypeByTarget(*foe);
        return (command ? command->CommandId : "none") + (foe->IsMonsterUseSpecialAttack ? "!" : "");
    }
};

TEST_F(MonsterAiTest, TargetsAreDrawnByWeightAmongTheLiving) {
    const std::vector<engine::Ref<PaperUnit>> team = {foe, nullptr, foe2, foe3};
    // Each living unit covers 1000 numbers: 1000 still falls to the first, 1001 to the second,
    // 3000 to the third. Once the first is dead, 1 falls to the second and 2000 to the third. The
    // null entry takes no share, and with nobody alive no roll is drawn.
    LoadDice({1000, 1001, 3000, 1, 2000});
    for (const auto& expected : {foe, foe2, foe3}) EXPECT_EQ(BattleAI().calculateAttackTarget(team), expected);
    foe->dead = true;
    for (const auto& expected : {foe2, foe3}) EXPECT_EQ(BattleAI().calculateAttackTarget(team), expected);
    foe2->dead = foe3->dead = true;
    EXPECT_FALSE(BattleAI().calculateAttackTarget(team));
}

TEST_F(MonsterAiTest, CommandWeightsAreClampedAndDefaultToFull) {
    Teach("1_150|9_-5|2_0.5|3");
    // The weights become 10000, 0, 50 and 10000, so command 1 owns rolls up to 10000, command 2
    // those from 10001 to 10050, and command 3 the rest up to 20050.
    LoadDice({10000, 10001, 10050, 10051, 20050});
    for (const char* expected : {"1", "2", "2", "3", "3"}) EXPECT_EQ(ChoiceAt(), expected);
}

TEST_F(MonsterAiTest, ASpecialAttackIsUsedOnceInsideItsHpWindow) {
    Teach("1", "1_20_50:2;2_0_100:3");
    // The window of 20 to 50 percent runs from 2000 to 5000 HP. 5001 and 1999 miss it, 5000 is
    // still inside, and at 4000 the entry is already used up.
    for (const auto& [hp, choice] : {std::pair(5001, "1"), {1999, "1"}, {5000, "2!"}, {4000, "1"}})
        EXPECT_EQ(ChoiceAt(hp), choice) << hp;

    foe->aiAttackCountDic.clear();
    foe->data()->BaseHp = 100000000;
    // This is exactly 20 percent, so the lower bound belongs to the window too.
    EXPECT_EQ(ChoiceAt(20000000), "2!");
}

TEST_F(MonsterAiTest, OneChoiceUsesUpEverySpecialEntryThatApplies) {
    Teach("1", "1_0_50:2;1_0_60:3");
    EXPECT_EQ(ChoiceAt(4000), "2!");
    EXPECT_THAT(foe->notes, ElementsAre("used 1_0_50:2", "used 1_0_60:3"));
    EXPECT_EQ(ChoiceAt(4000), "1");
}

TEST_F(MonsterAiTest, EmptyOrMalformedTextsGiveNoCommand) {
    EXPECT_EQ(ChoiceAt(), "none");
    for (const char* normal : {"", "9", "1_0"}) {
        Teach(normal, "0");
        EXPECT_EQ(ChoiceAt(), "none") << normal;
    }
    for (const char* special : {"2_often", "1_50:2", "1_a_b:2"}) {
        Teach("1", special);
        // An unreadable special entry is reported as an error, and the choice falls back to the
        // normal attack.
        EXPECT_EQ(ChoiceAt(), "1") << special;
        EXPECT_TRUE(TakeError(special));
    }
}

TEST_F(MonsterAiTest, ExtractionEndsWhenAllTextsAreDrawnAndSortingIgnoresSmallDifferences) {
    Dice dice(0);
    LoadDice({1, 1, 2, 0});
    // Five texts are asked for, but only two different ones exist, so the draw stops at two.
    EXPECT_THAT(RandomController{.Count = 5}.RandomExtract(&dice, {"a", "b", "a"}), ElementsAre("b", "a"));
    // The order is descending, but 1.0 and 1.5 count as equal and keep their places.
    EXPECT_THAT(RandomController::SortByValue<char>({{'a', 1.0f}, {'b', 1.5f}, {'c', 4.0f}}),
                ElementsAre(testing::Key('c'), testing::Key('a'), testing::Key('b')));
}

}  // namespace
}  // namespace torvi
