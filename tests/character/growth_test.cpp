/*
 * Checks how a total of experience becomes a level, a part and a whole for the bar, both for a
 * preview and for a stored level.
 */
#include "screens/character/growth.h"

#include <gtest/gtest.h>

namespace torvi {
namespace {

// Levels count from 1 in the order of the given starting totals.
CharacterInfoMgr::LevelTable TableFrom(std::initializer_list<int> starts) {
    CharacterInfoMgr::LevelTable table;
    for (const int start : starts) table.Add(static_cast<int>(table.Size()) + 1, start);
    return table;
}

TEST(LevelProgress, APreviewStaysInsideTheTable) {
    // Level 1 spans 100 - 10 = 90, so 55 shows 45 of it. Levels 3 and 4 both start at 300, which
    // therefore gives 4. The last level shows the step before it as full.
    const auto table = TableFrom({10, 100, 300, 300, 700});
    const struct {
        std::int64_t total;
        LevelProgress shown;
        float fill;
    } cases[] = {
        {0, {1, 0, 90}, 0},
        {55, {1, 45, 90}, 0.5f},
        {100, {2, 0, 200}, 0},
        {250, {2, 150, 200}, 0.75f},
        {300, {4, 0, 400}, 0},
        {700, {5, 400, 400}, 1},
        {5'000'000'000, {5, 400, 400}, 1},
    };
    for (const auto& [total, shown, fill] : cases) {
        EXPECT_EQ(PreviewProgress(table, total), shown) << total;
        EXPECT_FLOAT_EQ(PreviewProgress(table, total).Fill(), fill) << total;
    }
    EXPECT_EQ(PreviewProgress({}, 5).Fill(), 1);
}

TEST(LevelProgress, AStoredLevelIsClampedToTheTable) {
    const auto table = TableFrom({10, 100, 300, 300, 700});
    EXPECT_EQ(ProgressAt(table, 1, 55), (LevelProgress{1, 55, 90})) << "the first level shows all experience";
    EXPECT_EQ(ProgressAt(table, 0, 55), (LevelProgress{1, 55, 90}));
    // 130 - 100 = 30 of the 300 - 100 = 200 that level 2 spans.
    EXPECT_EQ(ProgressAt(table, 2, 130), (LevelProgress{2, 30, 200}));
    EXPECT_EQ(ProgressAt(table, 3, 300), (LevelProgress{3, 200, 200})) << "a step of 0 is full";
    EXPECT_EQ(ProgressAt(table, 9, 900), (LevelProgress{5, 400, 400}));
}

}  // namespace
}  // namespace torvi
