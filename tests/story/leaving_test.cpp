/*
 * Runs story battles from a stored game and checks what the save holds after a defeat and after
 * giving up. Both tests enter through the stage window with known HP and SP on each member, so one
 * shared check shows whether the fight left its mark on the save. After the defeat the game is
 * relaunched first, so that check reads what was stored.
 */
#include "battle/field/battle_ground.h"
#include "battle/rules/character_data.h"
#include "engine/audio/audio.h"
#include "story/story_fixture.h"
#include "story/windows/login_ui.h"
#include "story/windows/stage_ui.h"
#include "story/windows/talk_ui.h"
#include "support/battle_bot.h"

namespace torvi {
namespace {

class LeavingABattle : public StoryTest {
protected:
    static constexpr int kHp = 300, kSp = 1234;

    /// With a battered party.
    void EnterStage(int progress) {
        // The members belong to the game that StoreGame sets up, so their numbers can only be set
        // after it, and before the battle starts.
        StoreGame(progress);
        for (const PartyMember& member : Save().Members()) {
            member.data->CurrentHP = kHp;
            member.data->CurrentSP = kSp;
        }
        Open<StageUI>(kStageWindow)->EnterFight();
    }

    static void ExpectThePartyAsItEntered() {
        for (const PartyMember& member : Save().Members()) {
            // A third member may join on the way back from stage 3, with numbers that EnterStage
            // never set.
            if (member.slot > 2) continue;
            EXPECT_EQ(member.data->CurrentHP, kHp);
            EXPECT_EQ(member.data->CurrentSP, kSp);
        }
    }
};

TEST_F(LeavingABattle, ADefeatDoesNotLeaveAFallenPartyInTheSave) {
    EnterStage(3);
    support::BattleBot bot(*this, support::kCareless);
    ASSERT_FALSE(bot.Fight().won);
    const auto music = [] { return engine::FindObject("BGM")->Get<engine::AudioSource>()->clip; };
    const std::shared_ptr<engine::AudioClip> battleMusic = music();
    // Without a clip here, two null pointers would pass as the same music further down.
    ASSERT_TRUE(battleMusic);
    bot.Press("Fail/Box/Return");
    // On the way back the third member catches up, and says so.
    WaitForWindow<TalkUI>();
    EXPECT_EQ(music(), battleMusic) << "only the screens that bring their own music change it";
    Tap("Next");
    Tap("Next");
    WaitForWindow<StageUI>();
    EXPECT_FALSE(engine::FindComponent<BattleGround>() || engine::FindComponent<LoginUI>());
    Relaunch();
    EXPECT_EQ(Save().stageProgress, 3);
    ExpectThePartyAsItEntered();
}

TEST_F(LeavingABattle, GivingUpUndoesTheDamageAndOpensTheMenu) {
    EnterStage(2);
    // While the battle is still being set up there may be no BattleGround to find, so the pointer
    // is tested before the flag.
    WaitUntil("the party may act", [] {
        const auto battle = engine::FindComponent<BattleGround>();
        return battle && battle->playerCanOperate;
    });
    TapWhenReady("Auto");
    // Someone has to fall below 300 first, or the closing check would pass with nothing to undo.
    WaitUntil("a member has been hit", [] {
        return std::ranges::any_of(Save().Members(), [](const PartyMember& one) { return one.data->CurrentHP < kHp; });
    });
    TapWhenReady("Progress/Settings");
    TapWhenReady("GiveUp");
    WaitForWindow<TorviLoginUI>();
    ExpectThePartyAsItEntered();
    TapWhenReady("Menu/Continue");
    WaitForWindow<StageUI>();
}

}  // namespace
}  // namespace torvi
