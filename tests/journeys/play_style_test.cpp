#include "support/battle_bot.h"
#include "support/battle_driver.h"

namespace torvi {
namespace {

class PlayStyles : public support::BattleDriver {
protected:
    support::BattleReport Play(const support::PlayStyle& style, int stageId) {
        SetUp();
        PlanBattle({.stageId = stageId});
        OpenBattle();
        return support::BattleBot(*this, style).Fight();
    }
};

TEST_F(PlayStyles, BetterPlayEarnsABetterGradeAndCarelessPlayLosesTheLastStage) {
    constexpr int kOrchard = 4, kHeartOfTheHush = 23;
    const support::BattleReport careless = Play(support::kCareless, kOrchard);
    const support::BattleReport expert = Play(support::kExpert, kOrchard);
    EXPECT_TRUE(careless.won && expert.won);
    EXPECT_GE(expert.grade, careless.grade + 2);
    EXPECT_FALSE(Play(support::kCareless, kHeartOfTheHush).won);
}

}  // namespace
}  // namespace torvi
