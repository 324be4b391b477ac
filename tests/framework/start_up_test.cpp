#include <thread>

#include "data/tables/story_tables.h"
#include "engine/audio/audio.h"
#include "engine/core/text.h"
#include "engine/platform/preferences.h"
#include "engine/render/quality.h"
#include "engine/scene/scenes.h"
#include "engine/ui/anchor.h"
#include "engine/ui/text_input.h"
#include "engine/ui/ui_root.h"
#include "framework/audio_system.h"
#include "framework/debug_log.h"
#include "framework/framework_fixture.h"
#include "framework/game_client.h"
#include "framework/loom.h"
#include "framework/windows/update_ui.h"

namespace torvi {
namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::StartsWith;
using StartUp = FrameworkTest;

TEST_F(StartUp, ReloadingTheStartSceneKeepsTheFirstRootObjectAndUiRoot) {
    const auto client = GameClient::Instance();
    const auto uiRoot = Ui().uiRoot;
    EXPECT_TRUE(Logged("DataValue:Finished"));
    EXPECT_EQ(client->Param(), "phpp=WP8&phpl=ZH_CN&pvc=1.2.0&pvb=2013-07-31+20%3a30%3a00");
    bool called = false;
    client->NextTick([&called] { called = true; }, 0.5f);

    engine::Shared<engine::Scenes>().Load(0);
    StepSeconds(0.6);
    EXPECT_TRUE(called);
    EXPECT_THAT(engine::FindComponents<GameClient>(engine::Search::IncludeInactive), ElementsAre(client));
    EXPECT_THAT(engine::FindComponents<engine::UiRoot>(engine::Search::IncludeInactive), ElementsAre(uiRoot));
}

TEST_F(StartUp, ABadTableEndsItWithAnErrorAndTheClientRunsOn) {
    WriteContent("Datas/Dialogue/Dialogue.json", "[{");
    Restart();
    StartGame("Bare");
    Step();
    EXPECT_TRUE(TakeError("Datas/Dialogue/Dialogue.json: parse error"));
    EXPECT_FALSE(StageMgr::_infos().IsEmpty());
}

TEST_F(StartUp, ThePatchVersionIsStoredWhenAnUpdateFinishes) {
    EXPECT_EQ(GameClient::Instance()->HttpVersion, -1);
    GameClient::Instance()->CheckVersion(4);
    EXPECT_TRUE(GameClient::Instance()->HasNewVersion());
    GameClient::Instance()->OnUpgradeFinish();
    Restart();
    StartGame("Bare");
    EXPECT_EQ(GameClient::Instance()->HttpVersion, 4);
}

TEST_F(StartUp, ANewPatchVersionOpensTheUpdateWindowOnceNoUpdateIsUnderWay) {
    GameClient& client = *GameClient::Instance();
    client.CheckVersion(4);
    EXPECT_FALSE(Ui().FindWindow<UpdateUI>()) << "an update is under way from the start";
    client.OnUpgradeFinish();
    client.CheckVersion(4);
    EXPECT_FALSE(Ui().FindWindow<UpdateUI>());

    client.CheckVersion(5);
    ASSERT_TRUE(Ui().FindWindow<UpdateUI>());
    EXPECT_TRUE(client.m_bUpdating);
    client.CheckVersion(6);
    Step();
    Screenshot("framework/update");
    Tap("UpdateUI/Frame/Ok");
    EXPECT_FALSE(Ui().FindWindow<UpdateUI>());
    EXPECT_FALSE(client.m_bUpdating);
    EXPECT_EQ(client.CachedHttpVersion(), 6);
}

TEST_F(StartUp, DelayedCallsWaitForGameTime) {
    GameClient& client = *GameClient::Instance();
    std::vector<int> calls;
    client.NextTick([&calls] { calls.push_back(0); });
    EXPECT_TRUE(calls.empty()) << "not at once, but in the next frame";
    Step();
    EXPECT_THAT(calls, ElementsAre(0));

    engine::Time().SetScale(0.5f);
    client.NextTick([&calls](int value) { calls.push_back(value); }, 1, 0.5f);
    StepSeconds(0.9);
    EXPECT_EQ(calls.size(), 1u);
    StepSeconds(0.2);
    EXPECT_THAT(calls, ElementsAre(0, 1));

    engine::Time().SetScale(0);
    client.NextTick([&calls] { calls.push_back(2); }, 0.1f);
    StepSeconds(5);
    EXPECT_EQ(calls.size(), 2u);
    engine::Time().SetScale(1);
    StepSeconds(0.2);
    EXPECT_THAT(calls, ElementsAre(0, 1, 2));
    EXPECT_FALSE(client.NextTick(engine::Callback<>(), 0));
}

TEST_F(StartUp, LoggingOutClosesEveryWindowAndLeavesTheLoginOne) {
    Ui().CreateWindow("GUI/Torvi/LogoUI");
    GameClient::Instance()->Logout();
    const auto root = Ui().RootWindow();
    ASSERT_TRUE(root && root == Ui().TopWindow());
    EXPECT_EQ(root->Owner().Name(), "LoginInterface");
    EXPECT_EQ(engine::FindComponents<UIWindow>().size(), 1u);
    Step();
    EXPECT_TRUE(CanTap("LoginInterface/Start"));
}

TEST_F(StartUp, TheQueueRunsEveryActionInOrderWhateverFails) {
    std::vector<int> order;
    const auto note = [&order](int number) { return [&order, number] { order.push_back(number); }; };
    Loom::QueueOnMainThread(note(4), 0.02f);
    Loom::QueueOnMainThread(note(5), 0.01f);
    std::thread([&] {
        Loom::QueueOnMainThread(note(1));
        Loom::QueueOnMainThread([] { throw engine::Error("a bad reply"); });
        Loom::QueueOnMainThread([&] { Loom::QueueOnMainThread(note(6)); });
        Loom::QueueOnMainThread(note(2));
    }).join();
    Step(1, 0.03);
    EXPECT_THAT(order, ElementsAre(1, 2, 4, 5));
    Step();
    EXPECT_EQ(order.back(), 6);
    EXPECT_TRUE(TakeError("a bad reply"));
}

TEST_F(StartUp, MusicStaysOffUntilItIsSwitchedOnAndAVolumeOfZeroIsStored) {
    const auto music = engine::FindObject("BGM")->Get<engine::AudioSource>();
    AudioSystem::SetSFXVolume(0);
    EXPECT_EQ(engine::Prefs().GetFloat("SoundEffect", 1), 0);
    AudioSystem::SetBGMSound(0.9f);
    AudioSystem::PlayBGM(engine::Load<engine::AudioClip>("Audios/bgm_menu"));
    EXPECT_TRUE(music->IsPlaying());
    EXPECT_EQ(music->Volume(), 0.5f);

    AudioSystem::SetDisableBGM(true);
    Step(3);
    AudioSystem::PlayBGM(music->clip);
    EXPECT_FALSE(music->IsPlaying());
    AudioSystem::SetDisableBGM(false);
    EXPECT_TRUE(music->IsPlaying());

    Restart();
    StartGame("Bare");
    EXPECT_EQ(engine::Shared<engine::Audio>().uiVolume, 0) << "controls stay silent after a restart";
}

TEST_F(StartUp, AChangeOfQualityRestsTheLayoutForOneFrame) {
    const auto running = SpawnUi(R"({"Anchor": {}})")->Get<engine::Anchor>();
    const auto resting = SpawnUi(R"({"Anchor": {"enabled": false}})")->Get<engine::Anchor>();
    const auto closed = SpawnUi(R"({"Anchor": {}})");
    GameClient::Instance()->SetQualityLevel(0);
    EXPECT_FALSE(running->IsEnabled());
    closed->DestroyNow();
    Step();
    EXPECT_TRUE(running->IsEnabled());
    EXPECT_FALSE(resting->IsEnabled());
    EXPECT_EQ(engine::QualityLevel(), 0);
}

TEST_F(StartUp, TheConsoleKeepsAHundredLinesAndRunsCommands) {
    DebugLog::Log("dropped");
    const auto console = engine::Spawn("GUI/Debug/Console")->Get<DebugLog>();
    EXPECT_FALSE(engine::Spawn("GUI/Debug/Console"));
    for (int i = 1; i <= 100; ++i) DebugLog::Log(fmt::format("line {}", i));
    DebugLog::LogWarning("careful");
    EXPECT_THAT(console->m_pobjLabel->Text(), StartsWith("12:00:00: line 2\n"));
    EXPECT_THAT(console->m_pobjLabel->Text(), EndsWith("[ffff00]12:00:00: careful[-]\n"));

    const auto run = [&](std::string command) {
        Tap(console->m_pobjInput);
        Type(std::move(command));
        PressKey(engine::Key::Return);
        return console->m_pobjLabel->Text();
    };
    Step();
    EXPECT_EQ(run("clear"), "12:00:00: [00ff00]command/> clear[-]\n");
    EXPECT_THAT(run("load"), EndsWith("[ff0000]Error: Need Scene Index Param[-]\n"));
    EXPECT_THAT(run("load 999"), EndsWith("[ff0000]Error: Bad Scene Index[-]\n"));
    EXPECT_THAT(run("good day"), EndsWith(": good day\n"));
    Screenshot("framework/console");
    run("quit");
    EXPECT_TRUE(engine::Shared<engine::Application>().quitting);
}

}  // namespace
}  // namespace torvi
