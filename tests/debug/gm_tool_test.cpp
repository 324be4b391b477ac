/*
 * Opens the debug panel with its key in an online game that runs as if in the editor, then taps
 * its buttons and looks for the effect on the screen, in files or in preferences. The last two
 * tests need no panel: they check a message whose box can't be built and the table of sample
 * skills.
 */
#include "debug/gm_tool.h"

#include <set>

#include "engine/core/files.h"
#include "engine/platform/preferences.h"
#include "engine/scene/scenes.h"
#include "framework/windows/general_message_box.h"
#include "support/online_driver.h"

namespace torvi {
namespace {

class GmPanel : public support::OnlineDriver {
protected:
    void OpenPanel() {
        // The flag is set before the restart, so the new run starts as an editor.
        environment.inEditor = true;
        Restart();
        StartOnlineGame();
        PressKey(engine::Key::BackQuote);
        Step();
    }
};

TEST_F(GmPanel, TheBackQuoteKeyOpensAndClosesItInTheEditorOnly) {
    StartGame();
    PressKey(engine::Key::BackQuote);
    EXPECT_FALSE(GMTool::instance());

    OpenPanel();
    engine::Shared<engine::Scenes>().Load("DrawingDemo");
    // The panel must outlive a change of scene, and a second press then closes it.
    WaitUntil("the next scene", [] { return static_cast<bool>(engine::FindObject("Shapes")); });
    EXPECT_TRUE(CanTap("修复战斗"));
    PressKey(engine::Key::BackQuote);
    Step();
    EXPECT_FALSE(ShowsText("修复战斗"));
}

// The server answers only a body whose signature it can check.
TEST_F(GmPanel, EachFixReachesTheServerAndSaysSo) {
    OpenPanel();
    // The message boxes aren't closed in between, so the five fixes leave five boxes behind.
    for (const std::string fix : {"修复战斗", "修复卡组", "修复符文", "修复强化", "修复迷宫"}) {
        Tap(fix);
        WaitForPeer("the message", [&] { return ShowsText(fix + "成功"); });
        StepSeconds(0.5);
        if (fix == "修复战斗") Screenshot("debug/gm_panel");
    }
    // One click is one request, however many GUI passes a frame runs.
    EXPECT_EQ(engine::FindComponents<GeneralMessageBox>().size(), 5u);
}

TEST_F(GmPanel, EachCacheButtonClearsItsOwnCache) {
    OpenPanel();
    const std::filesystem::path package = environment.dataFolder / "packages/any/1.zip";
    engine::WriteFile(package, "cached");
    engine::Prefs().SetInt("Kept", 1);

    Tap("清除资源缓存");
    Step();
    EXPECT_FALSE(exists(package));
    EXPECT_TRUE(engine::Prefs().Has("Kept"));

    // The first button deleted the package, so it is written again to show that the second one
    // leaves it alone.
    engine::WriteFile(package, "cached");
    Tap("清除数据缓存");
    Step();
    EXPECT_TRUE(exists(package));
    EXPECT_FALSE(engine::Prefs().Has("Kept"));
}

TEST_F(GmPanel, AMessageWhoseBoxCannotBeMadeIsDropped) {
    // An empty object replaces the box's description before the game starts, so building the box
    // fails.
    WriteContent("GUI/CommonWindows/Alpha_MsgBox.object.json", "{}");
    StartGame();
    GMTool::Message("lost");
    EXPECT_TRUE(TakeError("Alpha_MsgBox"));
    EXPECT_FALSE(ShowsText("lost"));
}

TEST_F(GmPanel, TheSampleSkillsPairEveryHeroWithEverySkillOnce) {
    StartGame();
    const auto& rows = SampleSkillTable::Rows();
    ASSERT_EQ(rows.size(), SampleSkillTable::kRowCount);
    // The set swallows repeated pairs, so equal sizes mean that no pair occurs twice.
    std::set<std::pair<std::string, std::string>> pairs;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i][0], std::to_string(i + 1));
        pairs.emplace(rows[i][1], rows[i][2]);
    }
    EXPECT_EQ(pairs.size(), rows.size());
    // Both calls must return the same object, not an equal copy.
    EXPECT_EQ(&SampleSkillTable::Rows(), &rows);
}

}  // namespace
}  // namespace torvi
