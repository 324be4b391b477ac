/*
 * Walks through the story's windows in one long run per language and screen shape, and looks for
 * text that does not fit, is empty or reads "N/A". Each stop prepares the stored game, opens a
 * window, lets its motion finish, then checks and takes a screenshot named after the window and
 * the language. The stops build on one another, so their order matters.
 */
#include "data/tables/story_tables.h"
#include "story/story_fixture.h"
#include "story/windows/boss_ui.h"
#include "story/windows/select_chara_ui.h"
#include "story/windows/share_ui.h"
#include "story/windows/stage_ui.h"
#include "story/windows/talk_ui.h"

namespace torvi {
namespace {

struct Look {
    const char* language;
    int width, height;
    GameType type;
    /// The party's pick counter after the first pick, in the language's own brackets.
    const char* counter;
};

class StoryScreens : public StoryTest, public testing::WithParamInterface<Look> {
protected:
    void SetUp() override {
        // Language and screen size are set before the driver starts the game. The call goes to
        // StoryDriver and skips StoryTest's own SetUp, which would open the menu, because this run
        // begins at the title.
        environment.systemLanguage = GetParam().language;
        screen = {.width = GetParam().width, .height = GetParam().height};
        StoryDriver::SetUp();
    }

    /// Once its opening motion is over.
    void Inspect(std::string_view name, double seconds = 1.2) {
        StepSeconds(seconds);
        EXPECT_THAT(TextFaults(), testing::IsEmpty()) << name;
        EXPECT_FALSE(ShowsText("N/A")) << name;
        // The path in the message tells which label is empty, as the name of the window alone
        // would not.
        for (const auto& label : engine::FindComponents<engine::Label>()) {
            EXPECT_NE(label->Text(), "") << label->Owner().Path();
        }
        Screenshot(fmt::format("story/{}_{}", name, GetParam().language));
    }
};

TEST_P(StoryScreens, EveryWindowHoldsItsTexts) {
    StartGame();
    Inspect("title");
    engine::Prefs().SetString("PlayerInfo", "{broken");
    Relaunch();
    EXPECT_TRUE(TakeError("PlayerInfo"));
    // The shared box leaves its line of hints empty.
    StepSeconds(1.2);
    EXPECT_THAT(TextFaults(), testing::IsEmpty());
    Screenshot(fmt::format("story/damaged_{}", GetParam().language));
    Tap("GeneralMessageBox/Frame/Ok");
    Relaunch();
    Inspect("menu");
    Tap("Menu/Settings");
    Inspect("settings");

    // The lock state and the flag for the box are set before the menu opens, and the unlock window
    // is expected on top of it.
    Save().SetGameLockState(GameLockState::Difficult);
    Save().SetIsShowLockBox(true);
    StoreGame(1, GetParam().type);
    Open<TorviLoginUI>(kStoryMenuWindow);
    Inspect("unlock");
    Tap("UnlockCharacter/Frame/Ok");

    Open<SelectCharaUI>(kPartyWindow);
    // One pick leaves the party incomplete, so the window stays open with its counter at 1.
    PickParty({1011});
    Inspect("party");
    EXPECT_THAT(VisibleTexts(), testing::Contains(GetParam().counter));
    // Containing the right words is not enough: the counter's drawn rectangle must also lie within
    // the screen on all four sides.
    const engine::Rect counter = DrawnRectOf(Window<SelectCharaUI>()->selectCharaLabel);
    EXPECT_TRUE(counter.x >= 0 && counter.y >= 0 && counter.Max().x <= GetParam().width &&
                counter.Max().y <= GetParam().height)
        << "the counter leaves the screen";

    Open<TalkUI>(kTalkWindow)->InItTalkList("4-2-1|4-2-3|4-2-4");
    Tap("Skip");
    Inspect("skip");
    Tap("Cancel");
    ReadTalk();
    Inspect("talk");
    // Plays each row of the table as a talk of one line, so lines that the run above never reaches
    // are measured too.
    for (const auto& [id, line] : DialogueMgr::_infos()) {
        Window<TalkUI>()->InItTalkList(id);
        EXPECT_THAT(TextFaults(), testing::IsEmpty()) << id;
    }

    StoreGame(2, GetParam().type);
    Open<StageUI>(kStageWindow);
    Inspect("stages_early", 2.3);
    StoreGame(6, GetParam().type, GameRoute::RouteOne);
    Open<StageUI>(kStageWindow);
    Inspect("stages", 4.2);
    Open<BossUI>(kSpecialStageWindow);
    Inspect("special");
    Open<ShareUI>(kEndingWindow);
    Inspect("ending", 2);
}

// A new game picks two, so its counter reads 1/2, and New Game+ picks three. The screens are 16:9,
// 19:9 and 4:3, so the layout is tried both wider and narrower than the first.
INSTANTIATE_TEST_SUITE_P(
    Languages, StoryScreens,
    testing::Values(Look{"English", 1280, 720, GameType::NewGame, "Pick two, in the order they will stand (1/2)"},
                    Look{"Chinese", 1520, 720, GameType::NewGameAdd, "请按顺序选择三名角色（1/3）"},
                    Look{"Japanese", 1200, 900, GameType::NewGameAdd, "並べる順に３人選んでください（1/3）"}),
    [](const auto& info) { return info.param.language; });

}  // namespace
}  // namespace torvi
