/*
 * Lets a scripted BattleBot fight whole battles in several play styles and checks what comes of
 * them. A fight needs its steps in order: set up, plan the battle, open it, then hand the driver
 * to the bot.
 */
#include "battle_view/hud/battle_ui.h"
#include "battle_view/panels/guide_ui.h"
#include "story/torvi_user_data.h"
#include "support/battle_bot.h"
#include "support/battle_driver.h"

namespace torvi {
namespace {

class PlayStyles : public support::BattleDriver {
protected:
    support::BattleReport Play(const support::PlayStyle& style, int stageId) {
        // The framework has already run SetUp once for the test; running it again gives a second
        // or third fight in one test the same start.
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

TEST_F(PlayStyles, TheFirstStageLastsLongEnoughToTeachSkills) {
    constexpr int kSkillGuide = 4;
    constexpr support::PlayStyle kQuickNovice{"novice", 0.5, false, false, false};
    for (const std::vector<int>& party : {std::vector{1010, 1009}, {1009, 1011}, {1011, 1010}}) {
        SetUp();
        PlanBattle({.stageId = 1, .party = party});
        // The party exists only after PlanBattle, and its SP must be emptied before the battle
        // opens.
        for (const PartyMember& member : TorviUserData::Instance().Members()) member.data->CurrentSP = 0;
        OpenBattle();
        support::BattleBot(*this, kQuickNovice).Fight();
        EXPECT_EQ(battle->battleUI->guideUI->curGuideId, kSkillGuide) << party[0];
    }
}

}  // namespace
}  // namespace torvi
