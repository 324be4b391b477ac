/*
 * Plays the story from the title to both endings in a single test. ClimbToTheLantern walks through
 * stages 1 to 8, reading the talks that come between them and leaving each fight to WinStage. The
 * first game takes route A and quits before each stage, with QuitAndContinue comparing the save
 * before and after; the second, a New Game Plus, takes route B and goes on to the ninth stage.
 */
#include "battle/rules/character_data.h"
#include "data/language/language_system.h"
#include "data/tables/story_tables.h"
#include "engine/scene/scenes.h"
#include "engine/ui/label.h"
#include "story/windows/boss_ui.h"
#include "story/windows/share_ui.h"
#include "story/windows/stage_ui.h"
#include "story/windows/talk_ui.h"
#include "story/windows/torvi_login_ui.h"
#include "story/windows/torvi_setting_interface.h"
#include "support/battle_bot.h"
#include "support/story_driver.h"

namespace torvi {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

class Story : public support::StoryDriver {
protected:
    /// All that a player expects to find again after quitting.
    static std::string Standing() {
        // Everything goes into one string, so a single comparison covers it and a mismatch prints
        // both states in full.
        const TorviUserData& save = Save();
        std::string text =
            fmt::format("stage {}, levels {} {} {} {}, {} points, {}", save.GetCurrStageId(), save.AtckLevel,
                        save.DefLevel, save.SpLevel, save.HpLevel, save.AttributeLevelUpPoint, LanguageSystem::lang());
        for (const auto& [slot, id, data] : save.Members()) {
            text += fmt::format("; {} {} HP {}/{} SP {} ATK {}", slot, id, data->CurrentHP, data->BaseHp,
                                data->CurrentSP, data->BaseAtk);
        }
        return text;
    }

    /// Wins the coming battle and moves on, and gives the stage's name.
    std::string WinStage() {
        // Progress and stage are read before the fight, because winning moves the save on to the
        // next stage.
        const int progress = Save().stageProgress;
        const StageInfo& stage = *StageMgr::GetInfoById(Save().GetCurrStageId());
        support::BattleBot bot(*this, support::kExpert);
        // FightOn runs only if the first fight is lost, so a stage gets two tries. Throwing ends
        // the climb here instead of letting later stages fail one after another.
        if (!bot.Fight().won && !bot.FightOn().won) throw engine::Error("stage {} was lost", stage.stageID);
        EXPECT_EQ(engine::Shared<engine::Scenes>().CurrentName(), stage.scene);
        bot.SpendPoints();
        bot.Press("Victory/Next");
        WaitUntil("the next screen", [] { return UISystem::Instance().TopWindow() && IsScreenClear(); });
        EXPECT_EQ(Save().stageProgress, progress + 1);
        return stage.stageName;
    }

    void QuitAndContinue() {
        const std::string before = Standing();
        Relaunch();
        Tap("Menu/Continue");
        // The save is compared only once the title window has gone, that is, when continuing has
        // taken effect.
        WaitUntil("the menu has closed", [] { return !Window<TorviLoginUI>(); });
        EXPECT_EQ(Standing(), before);
    }

    /// From the stage list of the first stage to the victory in the eighth.
    std::vector<std::string> ClimbToTheLantern(const char* routeButton, bool restarts) {
        std::vector<std::string> won;
        for (int stage = 1; stage <= 8; ++stage) {
            SCOPED_TRACE(fmt::format("stage {}", stage));
            // The first game's party of two is joined by Suvi, who says so as the second stage is won.
            if (stage == 3 && Save().gameType == GameType::NewGame) {
                EXPECT_THAT(ReadTalk(), ElementsAre("3-1-1", "3-1-4"));
            }
            // The quit comes after Suvi's lines but before the talks of stages 4, 5 and 8, so
            // those must still be waiting when the game is continued.
            if (restarts) QuitAndContinue();
            if (stage == 4 || stage == 5 || stage == 8) {
                EXPECT_THAT(ReadTalk(), SizeIs(stage == 4 ? 10 : stage == 5 ? 4 : 2));
            }
            // The fork is answered once, after the talk before stage 5, and decides whether stages
            // 5 to 7 are the a or the b ones.
            if (stage == 5) Tap(routeButton);
            WaitForWindow<StageUI>();
            // Two members are right only for stages 1 and 2 of a first game; New Game Plus starts
            // with three.
            EXPECT_THAT(Save().Members(), SizeIs(stage < 3 && Save().gameType == GameType::NewGame ? 2 : 3));
            won.push_back(WinStage());
        }
        return won;
    }

    void WatchEnding(const char* letter) {
        EXPECT_EQ(WaitForWindow<ShareUI>()->routeLabel->Text(), letter);
        WaitForWindow<TorviLoginUI>();
        // A finished story leaves nothing to continue.
        EXPECT_FALSE(Window<TorviLoginUI>()->m_objContinueBtn->IsActive());
    }
};

TEST_F(Story, IsPlayedByTouchFromTheTitleToBothEndings) {
    OpenMenu();
    Tap("Menu/Settings");
    TapWhenReady("language_3");
    Tap("SettingPanel/Frame/Close");
    WaitUntil("the settings have closed", [] { return !Window<TorviSettingInterface>(); });

    Tap("Menu/NewGame");
    EXPECT_THAT(ReadTalk(), ElementsAre("0-1", "0-2", "0-3", "0-4"));
    PickParty({1009, 1010});
    WaitForWindow<StageUI>();
    EXPECT_THAT(ClimbToTheLantern("Answers/RouteA", true),
                ElementsAre("stage_1", "stage_2", "stage_3", "stage_4", "stage_5a", "stage_6a", "stage_7a", "stage_8"));
    EXPECT_THAT(ReadTalk(), ElementsAre("EA-1", "EA-2", "EA-3", "EA-4", "EA-5"));
    WatchEnding("A");
    TapWhenReady("UnlockCharacter/Frame/Ok");

    Relaunch();
    // The Japanese button text shows that the language picked before the first game has outlived
    // the relaunch.
    EXPECT_TRUE(ShowsText("はじめから＋"));
    Tap("Menu/NewGamePlus");
    SkipTalk();
    PickParty({2, 1011, 1009});
    EXPECT_THAT(ClimbToTheLantern("Answers/RouteB", false),
                ElementsAre("stage_1", "stage_2", "stage_3", "stage_4", "stage_5b", "stage_6b", "stage_7b", "stage_8"));
    // The second climb ran without quitting, so this is that game's first quit, with the talk
    // before stage 9 still unread.
    QuitAndContinue();
    EXPECT_THAT(ReadTalk(), ElementsAre("9-1-1"));
    WaitForWindow<BossUI>();
    EXPECT_EQ(WinStage(), "stage_9");
    EXPECT_THAT(ReadTalk(), SizeIs(11));
    WatchEnding("B");
    // Ending A brought up an unlock frame to close; ending B must leave no message box open.
    EXPECT_FALSE(UISystem::Instance().TopMessageBox());
}

}  // namespace
}  // namespace torvi
