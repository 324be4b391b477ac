/*
 * Checks the countdown clock and the quest text parsers through literal inputs alone, so no scene
 * or server is needed. The parser cases mix good and malformed entries to pin that a bad one
 * doesn't stop those after it.
 */
#include <gmock/gmock.h>

#include "world/countdown.h"
#include "world/quest_texts.h"

namespace torvi {
namespace {

using testing::ElementsAre;

TEST(CountdownTest, WritesEachFieldWithTwoDigitsAndNoneBelowZero) {
    EXPECT_EQ(ClockText(0, -1, 5), "00:00:05");
    EXPECT_EQ(ClockText(1, 10, 59), "01:10:59");
    // Two digits are a minimum width, so 100 hours keep all three.
    EXPECT_EQ(ClockText(100, 0, 9), "100:00:09");
}

TEST(CountdownTest, CountsDownAcrossMinutesAndHoursAndEndsAfterZero) {
    Countdown clock = Countdown::Of(3661);
    EXPECT_EQ(clock.Text(), "01:01:01");
    std::vector<std::string> seen;
    for (int tick = 0; tick < 62; ++tick) {
        clock.Tick();
        // Ticks 0 and 1 leave 3660 and 3659 seconds; tick 61 is the 62nd, leaving 3599, just under
        // the hour.
        if (tick < 2 || tick == 61) seen.push_back(clock.Text());
    }
    EXPECT_THAT(seen, ElementsAre("01:01:00", "01:00:59", "00:59:59"));

    Countdown last = Countdown::Of(1);
    // The tick that reaches zero still returns true; only the next one reports the end.
    EXPECT_TRUE(last.Tick());
    EXPECT_EQ(last.Text(), "00:00:00");
    EXPECT_FALSE(last.Tick());
    // A time already past counts as nothing left: it ends on its first tick.
    EXPECT_FALSE(Countdown::Of(-5).Tick());
}

TEST(QuestTextsTest, ReadsRewardsAndSkipsWhatCannotBeRead) {
    const auto rewards = ParseQuestRewards("1_301_2|8_500|5_20|2_401_1|x_1_1|3_|7");
    // Seven entries give five rewards, the last of them flagged empty.
    ASSERT_EQ(rewards.size(), 5u);
    EXPECT_EQ((std::vector{rewards[0].type, rewards[0].id, rewards[0].count}), (std::vector{1, 301, 2}));
    EXPECT_EQ((std::vector{rewards[1].type, rewards[1].id}), (std::vector{8, 500}));
    EXPECT_EQ(rewards[2].id, 20);
    EXPECT_EQ(rewards[3].id, 401);
    EXPECT_TRUE(rewards[4].empty);
}

TEST(QuestTextsTest, ReadsEnemiesOfAStepAndOfABattle) {
    // Repeated enemies stay, in text order.
    EXPECT_THAT(StepEnemies("7-1[101-1|102-1|101-2]"), ElementsAre(101, 102, 101));
    EXPECT_THAT(StepEnemies("7-1"), testing::IsEmpty());
    EXPECT_THAT(StepEnemies("7-1[101-1|boss|103-1]"), ElementsAre(101, 103));

    // Here 101 stands in two groups but is listed once, and the highest leading number, 30, wins
    // although it isn't last.
    const BattleGroups groups = ParseBattleInfo("12-1[101-1|102-1];30-2[103-1|101-1];;8-1[104-1];bad");
    EXPECT_EQ(groups.topLevel, 30);
    EXPECT_THAT(groups.monsters, ElementsAre(101, 102, 103, 104));
    EXPECT_FALSE(ParseBattleInfo("").topLevel);
}

}  // namespace
}  // namespace torvi
