/*
 * Drives the story's windows by taps and by stepping time, then checks what is shown, what is
 * stored and which window follows. Title begins before the menu is open, while the other fixtures
 * begin on it. Many tests store a game at some progress and open a window directly, which spares
 * them the road there. Where a value must outlast the session, the game is relaunched before it is
 * read.
 */
#include <random>

#include "battle/rules/character_data.h"
#include "data/game_settings.h"
#include "data/language/string_id_table.h"
#include "data/tables/story_tables.h"
#include "engine/audio/audio.h"
#include "engine/core/files.h"
#include "engine/platform/key_store.h"
#include "engine/platform/share_service.h"
#include "engine/render/quality.h"
#include "engine/render/texture.h"
#include "engine/ui/panel.h"
#include "engine/ui/picture.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "online/passport/user_passport_data.h"
#include "story/story_fixture.h"
#include "story/windows/boss_ui.h"
#include "story/windows/chara_item.h"
#include "story/windows/login_ui.h"
#include "story/windows/select_chara_ui.h"
#include "story/windows/share_ui.h"
#include "story/windows/stage_item.h"
#include "story/windows/stage_ui.h"
#include "story/windows/talk_ui.h"
#include "story/windows/torvi_setting_interface.h"
#include "support/colors.h"

namespace torvi {
namespace {

using support::LooksLike;
using testing::ElementsAre;

using Title = support::StoryDriver;
using Menu = StoryTest;
using Party = StoryTest;
using Stages = StoryTest;

class Talk : public StoryTest {
protected:
    // Creates the window itself and hands it the lines, so a test can play a list that the story
    // would never open. The window name matters: with the quest window, the end of the talk leads
    // somewhere else.
    engine::Ref<TalkUI> Play(std::string_view lines, std::string_view window = kTalkWindow) {
        const auto talk = UISystem::Instance().CreateRootWindow(window).As<TalkUI>();
        talk->InItTalkList(lines);
        Step(2);
        return talk;
    }
};

class Settings : public StoryTest {
protected:
    engine::Ref<TorviSettingInterface> OpenSettings() {
        Tap("Menu/Settings");
        // The window exists before its controls can be used, so a tap sent right away could be
        // lost.
        WaitUntil("the settings show", [this] { return CanTap("language_1"); });
        return Window<TorviSettingInterface>();
    }
    bool IsMarked(const char* toggle) { return FindUi(toggle)->Get<engine::Toggle>()->IsOn(); }
};

// Keys have the form slot_character, such as 1_1010, and come in the order in which the save holds
// them.
std::vector<std::string> PartyKeys() {
    std::vector<std::string> keys;
    for (const auto& [key, data] : TorviUserData::Instance().getCharacterDatas()) keys.push_back(key);
    return keys;
}

TEST_F(Title, TheDevelopersFormStoresWhatItShows) {
    // Ninety characters, to show that the form neither cuts nor changes a long entry when it
    // stores it again.
    const std::string longAddress(90, 'w');
    engine::Prefs().SetString("serverIp", longAddress);
    StartGame();
    Tap("OpenForm");
    EXPECT_FALSE(Window<LoginUI>()->title->IsActive());
    Tap("Form/Frame/Store");
    EXPECT_EQ(engine::Prefs().GetString("serverIp"), longAddress);
    // No port was stored beforehand, so the field shows its prompt, and storing takes the shown
    // text as it is.
    EXPECT_EQ(engine::Prefs().GetString("serverPort"), "Press serverPort");
    Tap("Form/Frame/Close");
    EXPECT_TRUE(CanTap("LogoUI/Start"));
}

TEST_F(Menu, ANewInstallOffersOnlyANewGameAndADamagedSaveIsReportedOnce) {
    EXPECT_FALSE(CanTap("Menu/Continue"));
    // Tapped by position because the button is locked. The name of its handler must then not
    // appear in the log.
    TapAt(ScreenPositionOf("Menu/NewGamePlus"));
    EXPECT_FALSE(Logged("onNewGameAddClick"));
    for (const std::string mode : {"Menu/NewGamePlus", "Menu/TimeAttack", "Menu/ScoreMode"}) {
        EXPECT_TRUE(FindUi(mode + "/Lock")->IsActive()) << mode;
        EXPECT_EQ(FindUi(mode)->GetInChildren<engine::Label>()->GetColor().a, 0.5f) << mode;
    }

    engine::Prefs().SetString("PlayerInfo", "{broken");
    Relaunch();
    EXPECT_TRUE(TakeError("PlayerInfo"));
    EXPECT_TRUE(ShowsText("could not be read"));
    Tap("GeneralMessageBox/Frame/Ok");
    // Opening the menu a second time in the same run must not bring the box back.
    Open<TorviLoginUI>(kStoryMenuWindow);
    EXPECT_FALSE(UISystem::Instance().TopMessageBox());
}

/// Leaves the file that many bytes long, of which those beyond its old length are zeros.
void CutTo(const std::filesystem::path& file, std::size_t length) {
    // Reads the file whole and writes it back, so a missing file fails at value() instead of
    // leaving an empty one behind.
    std::string bytes = engine::ReadFile(file).value();
    bytes.resize(length);
    engine::WriteFile(file, bytes);
}

TEST_F(Menu, EachWayOfDamageToTheStoreIsToldOnceAndAnEmptyFileIsNoDamage) {
    namespace fs = std::filesystem;
    // One way to spoil the stored data, with the text that the logged error must contain. The
    // cause is a plain function pointer, so the lambdas below capture nothing and get the folder
    // as their argument.
    struct Damage {
        const char* what;
        void (*cause)(const fs::path& folder);
        const char* error;  ///< none when the player is told nothing
    };
    const Damage damages[] = {
        {"a save text that is cut short", [](const fs::path&) { engine::Prefs().SetString("PlayerInfo", "{\"Life\""); },
         "PlayerInfo"},
        {"a store that is cut short",
         [](const fs::path& folder) {
             CutTo(folder / "preferences.sqlite", fs::file_size(folder / "preferences.sqlite") / 2);
         },
         "shorter than its own header"},
        {"a store that lacks its last byte",
         [](const fs::path& folder) {
             CutTo(folder / "preferences.sqlite", fs::file_size(folder / "preferences.sqlite") - 1);
         },
         "shorter than its own header"},
        {"a store whose table is scrambled, at its own length",
         [](const fs::path& folder) {
             // The file keeps its length and its header here, so only reading the table itself can
             // reveal the damage.
             std::string bytes = engine::ReadFile(folder / "preferences.sqlite").value();
             // An SQLite file holds its page size in bytes 16 and 17, high byte first: 0x10 and
             // 0x00 give 4096. Without the casts, a byte of 0x80 or more could turn negative where
             // char is signed.
             const std::size_t page =
                 static_cast<unsigned char>(bytes[16]) << 8 | static_cast<unsigned char>(bytes[17]);
             // The bytes overwritten next are the first 64 of the second page, so the file needs
             // at least two pages.
             ASSERT_GE(bytes.size(), 2 * page);
             std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(page), 64, '\xff');
             engine::WriteFile(folder / "preferences.sqlite", bytes);
         },
         "database disk image is malformed"},
        {"a store overwritten with random bytes",
         [](const fs::path& folder) {
             // The fixed seed gives the same bytes on every run, and the size stays that of the
             // real store.
             std::mt19937 random(7);
             std::string bytes(fs::file_size(folder / "preferences.sqlite"), '\0');
             for (char& byte : bytes) byte = static_cast<char>(random());
             engine::WriteFile(folder / "preferences.sqlite", bytes);
         },
         "not a database"},
        {"a folder in the store's place",
         [](const fs::path& folder) {
             // The file has to go first, as a folder cannot be created under a name that is taken.
             fs::remove(folder / "preferences.sqlite");
             fs::create_directory(folder / "preferences.sqlite");
         },
         "preferences.sqlite"},
        {"a device key that is cut short", [](const fs::path& folder) { CutTo(folder / "device.key", 16); },
         "device.key"},
        {"an empty store", [](const fs::path& folder) { CutTo(folder / "preferences.sqlite", 0); }, nullptr},
    };
    // One game goes through all the damages in turn, so each round has to close its box and leave
    // the menu usable for the next.
    for (const auto& [what, cause, error] : damages) {
        SCOPED_TRACE(what);
        // Sealed, as the passport record is, so that a lost key loses something.
        engine::Shared<engine::KeyStore>().Write(UserPassportData::m_strPassPort, R"({"key": "k"})");
        Restart();
        // The damage is done after the restart and before the passport and the menu are asked for,
        // so the new run is the one that meets it.
        cause(environment.dataFolder);
        // As the online login does.
        UserPassportData::hasPassPort();
        OpenMenu();
        // The box must show exactly when an error is expected. The empty store has none and must
        // open the menu quietly.
        EXPECT_EQ(ShowsText("could not be read"), error != nullptr);
        if (error) {
            // Comparing the pointers is enough, because both come from the same entry of the
            // array. One screenshot of the notice will do, so only the store cut in half takes it.
            if (what == damages[1].what) Screenshot("damaged_store_notice");
            EXPECT_TRUE(TakeError(error));
            Tap("GeneralMessageBox/Frame/Ok");
        }
        // The notice has been used up by the first menu, so a second one in the same run stays
        // without a box.
        Open<TorviLoginUI>(kStoryMenuWindow);
        EXPECT_FALSE(UISystem::Instance().TopMessageBox());
    }
}

/// Without the character table, the party choice would stand empty.
TEST_F(Menu, ANewGameWithABrokenCharacterTableStaysOnTheMenuWithABoxThatNamesIt) {
    // The table is replaced before the restart, so that the new run loads the broken text.
    WriteContent("Datas/Character/Character.json", "[{");
    Restart();
    OpenMenu();
    EXPECT_TRUE(TakeError("Datas/Character/Character.json: parse error"));
    Tap("Menu/NewGame");
    WaitUntil("the box", [] { return static_cast<bool>(UISystem::Instance().TopMessageBox()); });
    EXPECT_TRUE(ShowsText("Datas/Character/Character.json"));
    EXPECT_FALSE(Window<SelectCharaUI>());
    TapWhenReady("GeneralMessageBox/Frame/Ok");
    // Closing the box must leave the menu working. A second try is answered with the box again,
    // not with silence or an empty party window.
    TapWhenReady("Menu/NewGame");
    WaitUntil("the box again", [] { return static_cast<bool>(UISystem::Instance().TopMessageBox()); });
}

TEST_F(Menu, OnlyTheFirstButtonThatLeadsOnCounts) {
    // The lock state opens New Game+, so its handler below is not turned away merely for being
    // locked.
    Save().SetGameLockState(GameLockState::Difficult);
    StoreGame(4);
    const auto menu = Open<TorviLoginUI>(kStoryMenuWindow);
    // The handlers are called directly, with no step between them, as if all the buttons were hit
    // at the same moment. Continue comes first and wins.
    menu->OnContinueBtnClick();
    menu->OnNewGameBtnClick();
    menu->onNewGameAddClick();
    menu->onSettingBtnClick();
    EXPECT_EQ(ReadTalk().size(), 10u);
    // A new game would have set the progress back, so a stored 4 shows that the later calls did
    // nothing.
    EXPECT_EQ(StoredSave()["StageProgress"].ToInt(), 4);
    EXPECT_FALSE(Window<TorviSettingInterface>());
}

TEST_F(Menu, ContinueResumesBeforeTheNextStageAndNeverInAnEnding) {
    // An empty line means that no talk comes first and the stage window opens at once. Progress 4,
    // for example, must open a talk at 4-1-1 and show no stage window yet, while 7 goes straight
    // to the stages.
    const std::pair<int, std::string> firstLines[] = {{2, ""},      {4, "4-1-1"}, {5, "4-2-1"}, {7, ""},
                                                      {8, "8-1-1"}, {9, "9-1-1"}, {10, ""}};
    for (const auto& [progress, line] : firstLines) {
        StoreGame(progress);
        Open<TorviLoginUI>(kStoryMenuWindow)->OnContinueBtnClick();
        // The next window is looked up only once the menu is gone, since until then neither of the
        // two need be there.
        WaitUntil("the menu has closed", [] { return !Window<TorviLoginUI>(); });
        EXPECT_EQ(Window<TalkUI>() ? Window<TalkUI>()->talkIdList.at(0) : "", line) << progress;
        EXPECT_EQ(static_cast<bool>(Window<StageUI>()), line.empty()) << progress;
    }
}

TEST_F(Menu, ContinueAddsTheThirdMemberWhoWasMissedByQuitting) {
    StoreGame(3);
    Relaunch();
    Tap("Menu/Continue");
    // The one who joins says so, and the stages follow.
    WaitForWindow<TalkUI>();
    Tap("Next");
    EXPECT_EQ(Window<TalkUI>()->speakerName->Text(), "Suvi");
    EXPECT_EQ(Window<TalkUI>()->talkContent->Text(), UIString("talk_3-1-4"));
    Tap("Next");
    WaitForWindow<StageUI>();
    // Relaunching proves that the new member was stored and not just added to the save in memory.
    Relaunch();
    EXPECT_THAT(PartyKeys(), ElementsAre("1_1010", "2_1009", "3_1011"));
    // Whoever joins on the way starts without any SP.
    EXPECT_EQ(Save().Members().back().data->CurrentSP, 0);
}

TEST_F(Talk, PortraitsStayAsListenersAndPicturesCrossFade) {
    const auto talk = Play("0-1|0-2|0-4|4-1-1");
    Tap("Next");
    // The old picture moves to the layer behind and the new one fades in over it, so just after
    // the tap the front layer is still less than half opaque.
    EXPECT_EQ(talk->bgTexBg->TextureName(), "Festival");
    EXPECT_EQ(talk->bgTex->TextureName(), "Blackout");
    EXPECT_LT(talk->bgTex->Alpha(), 0.5f);
    // 0-4 brings no picture of its own, so the last one stays. The portrait on the right stays
    // too, darker than the speaker's on the left.
    Tap("Next");
    EXPECT_EQ(talk->bgTex->TextureName(), "Blackout");
    EXPECT_TRUE(talk->rightCha->IsVisible());
    EXPECT_LT(talk->rightCha->GetColor().r, talk->leftCha->GetColor().r);
    // 4-1-1 starts another scene and clears both portraits.
    Tap("Next");
    EXPECT_FALSE(talk->leftCha->IsVisible() || talk->rightCha->IsVisible());

    // The same window takes a second list and starts again at its first line, whatever the index
    // had reached before.
    talk->InItTalkList("0-3|0-4");
    EXPECT_THAT(ReadTalk(), ElementsAre("0-3", "0-4"));
}

TEST_F(Talk, EachLanguageMarksTheSpeakerInItsOwnWay) {
    for (const auto& [language, name, look] : {std::tuple(TorviLanguage::English, "Bram", "en"),
                                               {TorviLanguage::Chinese, "「布拉姆」", "chs"},
                                               {TorviLanguage::Japanese, "「ブラム」", "jp"}}) {
        // The language changes before the window is created, so all of its texts are set in the
        // new one.
        ApplyLanguage(language);
        const auto talk = Play("3-1-1|3-1-3");
        StepSeconds(1.2);
        Tap("Next");
        EXPECT_EQ(talk->speakerName->Text(), name);
        EXPECT_THAT(TextFaults(), testing::IsEmpty()) << look;
        Screenshot(fmt::format("story/talk_{}", look));
        // Closed by hand, since the next round creates a window of its own.
        UISystem::Instance().DestroyWindow(talk);
    }
}

TEST_F(Talk, OnANarrowScreenTheDuskRunsOnIntoTheBarBelowTheBox) {
    Resize(960, 720);
    const auto talk = Play("0-1");
    // Waits for the opening fade, which would otherwise darken or lighten the pixels compared
    // below.
    StepSeconds(2);
    // A white picture, so that whatever the dusk leaves out shows.
    engine::Image white{
        .width = 4, .height = 4, .pixels = std::vector<std::uint8_t>(4 * 4 * engine::Image::kPixelBytes, 255)};
    talk->bgTex->SetTexture(std::make_shared<engine::Texture>(std::move(white)));
    Step();
    const engine::Image picture = Screenshot("story/talk_narrow");
    // The interface ends 90 pixels above the bottom; the picture goes on below it, and so must the dusk.
    for (const int y : {680, 716}) EXPECT_THAT(picture.At(480, y), LooksLike(picture.At(480, 627))) << y;
}

TEST_F(Talk, NeitherNextNorSkipGetsPastTheRouteChoice) {
    StoreGame(5);
    const auto talk = Play("4-2-1|4-2-2|4-2-3|4-2-4");
    // Tries twice, because the first skip might leave the talk in a state that lets the second one
    // through.
    for (int attempt = 0; attempt < 2; ++attempt) {
        SkipTalk();
        Tap("Next");
        ASSERT_TRUE(talk && ShowsText("One ember, two roads"));
    }
    // Only the choice itself ends the talk. It records the route and goes on to the stages.
    Tap("RouteB");
    EXPECT_EQ(Save().gameRoute, GameRoute::RouteTwo);
    EXPECT_TRUE(Window<StageUI>());
}

TEST_F(Talk, AMissingLineStallsUntilItIsSkipped) {
    const auto talk = Play("0-1|nowhere|0-2");
    // The first tap moves to index 1, the line that does not exist, and the second cannot leave
    // it.
    Tap("Next");
    Tap("Next");
    EXPECT_EQ(talk->talkIndex, 1);
    // Skipping does not depend on the line at hand, so it still reaches the party choice.
    SkipTalk();
    EXPECT_TRUE(Window<SelectCharaUI>());
}

TEST_F(Talk, AQuestTalkOnlyClosesAndCallsBack) {
    // The other window name makes this a quest talk: at its end the callback runs once, and no
    // story window takes its place.
    const auto talk = Play("0-1|0-2", "GUI/MapUI/TalkUI");
    int finished = 0;
    talk->onQuestTalkFinished = [&finished] { ++finished; };
    ReadTalk();
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(UISystem::Instance().TopWindow());
}

TEST_F(Talk, TheSkipPanelStaysOpenWhenReopenedWhileClosing) {
    const auto talk = Play("0-1|0-2");
    Tap("Skip");
    TapWhenReady("Cancel");
    // This tap comes while the panel is still closing after Cancel. If the closing motion ran on
    // to its end, it would hide the panel that has just been reopened, so two seconds later the
    // button must still be there.
    Tap("Skip");
    StepSeconds(2);
    EXPECT_TRUE(CanTap("Sure"));
    EXPECT_GE(talk->skipPanel->Alpha(), 0.9f);
    EXPECT_FALSE(talk->m_motionPanel->IsActive());
}

TEST_F(Talk, SharesThePictureOfTheRouteAndTheEndingItsStoreLink) {
    // Stands in for the platform's share service and keeps each link. It never calls OnShared, so
    // nothing that waits for a finished share will run.
    struct Recorder : engine::ShareService {
        void Share(const Link& link, OnShared) override { links.push_back(link); }
        std::vector<Link> links;
    };
    const auto recorder = std::make_shared<Recorder>();
    // Has to be installed before the first share, or that link would go to another service.
    engine::SharedState::Current().Install<engine::ShareService>(recorder);
    Open<ShareUI>(kEndingWindow);
    // The ending shares first and the talk second, so links[0] is the ending's and links[1] the
    // talk's, whose picture follows from route one.
    Tap("ShareUI/Share");
    Save().SetRoute(GameRoute::RouteOne);
    Play("0-1")->OnShare();
    ASSERT_EQ(recorder->links.size(), 2u);
    EXPECT_THAT(recorder->links[0].address, testing::EndsWith("/store"));
    EXPECT_THAT(recorder->links[1].picture, testing::EndsWith("/CG007-2.png"));
}

TEST_F(Talk, EachEndingShowsItsGamesLetterAndTheMenuFollowsTenSecondsLater) {
    for (const auto& [type, letter, picture, plate] : {std::tuple(GameType::NewGame, "A", "A_jieju", "heixian"),
                                                       {GameType::NewGameAdd, "B", "B_jieju", "baisebantou"}}) {
        Save().gameType = type;
        const auto ending = Open<ShareUI>(kEndingWindow);
        EXPECT_EQ(ending->routeLabel->Text(), letter);
        EXPECT_EQ(ending->bgTex->TextureName(), picture);
        EXPECT_EQ(ending->endBgTex->TextureName(), plate);
        // On the second plate the label turns black and the line beside it becomes
        // half-transparent white.
        if (type == GameType::NewGameAdd) {
            EXPECT_EQ(ending->endLabel->GetColor(), engine::kBlack);
            EXPECT_EQ(ending->rightLineTex->GetColor(), engine::kWhite.WithAlpha(0.5f));
        }
        // After 9.5 seconds the ending is still there, and at 10.1 it has given way to the menu.
        // The reference turns false when its window is destroyed.
        StepSeconds(9.5);
        EXPECT_TRUE(ending);
        StepSeconds(0.6);
        EXPECT_TRUE(!ending && Window<TorviLoginUI>()) << letter;
    }
}

TEST_F(Party, ANewGameWithholdsOrinAndStoresThePairInPickOrder) {
    Open<SelectCharaUI>(kPartyWindow);
    StepSeconds(0.5);
    // The fourth card is the withheld one. It is tapped by position, and the counter below must
    // still read 1/2 after the next pick, which shows that the tap did not count.
    TapAt(ScreenPositionOf(Window<SelectCharaUI>()->chaGrid->Child(3)));
    PickParty({1011});
    EXPECT_TRUE(ShowsText(" (1/2)"));
    // One pick does not start the game yet, so the stored state is still 0.
    EXPECT_EQ(StoredSave()["GameState"].ToInt(), 0);
    PickParty({1010});
    // The second card belongs to 1009, the one left over. With the pair complete it can no longer
    // be added.
    EXPECT_FALSE(CanTap(Window<SelectCharaUI>()->chaGrid->Child(1)));
    WaitForWindow<StageUI>();
    Relaunch();
    // Slots follow the order of picking and not that of the cards: 1011 was picked first and
    // stands in slot 1.
    EXPECT_THAT(PartyKeys(), ElementsAre("1_1011", "2_1010"));
    EXPECT_TRUE(CanTap("Menu/Continue"));
}

TEST_F(Party, APickCanBeTakenBackAndItsCardReturnsToTheRow) {
    // In New Game+ the fourth card can be picked too.
    Save().gameType = GameType::NewGameAdd;
    const auto cards = Open<SelectCharaUI>(kPartyWindow)->chaGrid;
    // 1010 goes in and 2 follows, then 1010 is taken out, put back and taken out again. What
    // remains is 2, which has moved up from the second place to the first.
    PickParty({1010, 2, 1010, 1010, 1010});
    StepSeconds(0.5);
    EXPECT_THAT(PartyKeys(), ElementsAre("1_2"));
    EXPECT_EQ(cards->Child(3)->Get<CharaItem>()->chaPos->Text(), "1st");
    // A card that was taken back lies level at height 0, while a picked one is raised by 20.
    EXPECT_EQ(cards->Child(0)->LocalPosition(), engine::Vec3(-560, 0, 0));
    EXPECT_EQ(cards->Child(3)->LocalPosition(), engine::Vec3(559, 20, 0));

    PickParty({1011, 1009});
    // Text() returns the label with its colour marks, so they are part of the expected string.
    EXPECT_EQ(Window<SelectCharaUI>()->selectCharaLabel->Text(),
              UIString("UI_请选择三名角色") + "[FFEA73] (3/3)[FFEA73][-]");
    std::vector<std::string> places;
    // The cards are read in the order of picking, 2, 1011 and 1009, so the places have to count
    // upwards.
    for (const int card : {3, 2, 1}) places.push_back(cards->Child(card)->Get<CharaItem>()->chaPos->Text());
    EXPECT_THAT(places, ElementsAre("1st", "2nd", "3rd"));
}

/// A letter for each slot: Done, Current, Locked or unknown (?), in lower case unless the slot is raised.
std::string Track(const StageUI& window) {
    // Each sign that shows adds its own letter. A slot with two signs, or with none, therefore
    // changes the length of the string and fails the comparison.
    std::string track;
    for (int i = 0; i < StageUI::kSlotCount; ++i) {
        const StageItem& slot = *window.Slot(i);
        // A slot may stand only at 0 or at 20, so reading the track while slots are still moving
        // fails here.
        const bool raised = slot.Owner().LocalPosition().y == 20;
        EXPECT_TRUE(raised || slot.Owner().LocalPosition().y == 0);
        if (slot.finishSign->IsActive()) track += raised ? 'D' : 'd';
        if (slot.selectTex->IsVisible()) track += raised ? 'C' : 'c';
        if (slot.lockIcon->IsVisible()) track += raised ? 'L' : 'l';
        if (slot.blackLock->IsVisible()) track += '?';
    }
    return track;
}

TEST_F(Stages, TheTrackHandsItsMarkToTheNextStage) {
    // Each case has the track after 1.5 seconds and again one second later. At progress 4 the mark
    // first stands on slot 3 and then passes to slot 4, and slot 3 turns to done. Stage 1 has no
    // slot before it and progress 10 none after the last, so those two tracks stay as they are.
    // The later slots are unknown until stage 5.
    const std::tuple<int, GameRoute, const char*, const char*> cases[] = {
        {1, GameRoute::RouteZero, "Clll????", "Clll????"},
        {4, GameRoute::RouteZero, "ddCl????", "dddC????"},
        {5, GameRoute::RouteOne, "dddCllll", "ddddClll"},
        {8, GameRoute::RouteTwo, "ddddddCl", "dddddddC"},
        {10, GameRoute::RouteTwo, "dddddddd", "dddddddd"}};
    for (const auto& [progress, route, before, after] : cases) {
        StoreGame(progress, GameType::NewGame, route);
        const auto window = Open<StageUI>(kStageWindow);
        StepSeconds(1.5);
        EXPECT_EQ(Track(*window), before);
        StepSeconds(1);
        EXPECT_EQ(Track(*window), after);
        // Progress 10 lies beyond the eight slots, so it has no slot at progress - 1 to look at.
        if (progress <= StageUI::kSlotCount) {
            EXPECT_TRUE(window->Slot(progress - 1)->selectWhiteTex->Owner().IsActive()) << "the new mark flashes";
        }
    }
}

TEST_F(Stages, CountdownsEndWithTheirWindows) {
    StoreGame(2);
    Open<StageUI>(kStageWindow);
    Open<BossUI>(kSpecialStageWindow)->HideUI();
    // Seven seconds is longer than either window's countdown, so one that outlived its window
    // would have logged its end by now.
    StepSeconds(7);
    EXPECT_FALSE(Logged("倒计时完成"));
}

TEST_F(Stages, TheSpecialStageIsNamedAfterTheLastRowOfItsNumber) {
    // The row is added last and shares its number with the special stage, so its name has to win
    // over the earlier row's.
    StageInfo& later = *StageMgr::_infos().Add(99, std::make_shared<StageInfo>());
    later.stageNumber = 9;
    later.stageName = "stage_1";
    EXPECT_EQ(Open<BossUI>(kSpecialStageWindow)->stageNameLabel->Text(), UIString("stage_1"));
}

TEST_F(Stages, WithoutAStageTheMenuComesBackOnTime) {
    // With no rows at all the name falls back to a fixed text, and the countdown has no battle to
    // lead to.
    StageMgr::_infos().Clear();
    const auto special = Open<BossUI>(kSpecialStageWindow);
    EXPECT_EQ(special->stageNameLabel->Text(), "Parts Unknown");
    // The countdown lasts about six seconds: the window is still there at 5.8 and gone at 6.1.
    StepSeconds(5.8);
    EXPECT_TRUE(special);
    StepSeconds(0.3);
    EXPECT_TRUE(!special && Window<TorviLoginUI>() && TakeError("there is no stage"));

    const auto track = Open<StageUI>(kStageWindow);
    StepSeconds(6);
    EXPECT_TRUE(!track && Window<TorviLoginUI>() && TakeError("there is no stage"));
}

TEST_F(Settings, ChoicesActAtOnceAndAreStoredOnClosing) {
    // Stored before the window opens, because the marks are set from the stored choice.
    engine::Prefs().SetInt(kQualityKey, 2);
    const auto window = OpenSettings();
    // The toggles count from 1: language_1 is Chinese and language_2 English. The save numbers the
    // same languages 0 and 1.
    EXPECT_TRUE(IsMarked("language_2") && IsMarked("quality_2"));
    // Merely opening the settings must not write a volume.
    EXPECT_FALSE(engine::Prefs().Has("Music_value"));

    Tap("quality_0");
    Tap("language_1");
    EXPECT_EQ(engine::QualityLevel(), 0);
    EXPECT_TRUE(ShowsText("新游戏") && ShowsText("音乐"));
    // A tap lands in the middle of the slider, hence a value close to 0.5 with a small tolerance.
    Tap("music_slider");
    EXPECT_NEAR(engine::Prefs().GetFloat("Music_value"), 0.5f, 0.02f);
    EXPECT_NEAR(engine::FindObject("BGM")->Get<engine::AudioSource>()->Volume(), 0.5f, 0.02f);
    EXPECT_EQ(engine::Shared<engine::Audio>().masterVolume, 1) << "here it is the music alone";
    // The quality already acts, but its stored value is still the old 2 until the window closes.
    // The music volume above was stored at once.
    EXPECT_EQ(engine::Prefs().GetInt(kQualityKey), 2);

    Tap("SettingPanel/Frame/Close");
    WaitUntil("it has closed", [window] { return !window; });
    // Only a new run can show that the choices were stored on closing and are applied again at the
    // start.
    Relaunch();
    EXPECT_EQ(engine::QualityLevel(), 0);
    EXPECT_EQ(OpenSettings()->m_soundSlider->Value(), 1);
    EXPECT_TRUE(IsMarked("language_1") && IsMarked("quality_0") && ShowsText("新游戏"));
}

TEST_F(Settings, ClosesHoweverEarlyAndOftenItIsAsked) {
    Tap("Menu/Settings");
    const auto window = Window<TorviSettingInterface>();
    // The condition itself asks the window to close each time it is polled, beginning while the
    // window is still opening. The reference is tested before the call, since it turns false once
    // the window is gone.
    const auto closed = [window] {
        if (window) window->OnClosed();
        return !window;
    };
    WaitUntil("it has closed", closed, 90);
}

TEST_F(Settings, AToggleWithoutANumberIsSkipped) {
    const auto window = OpenSettings();
    // The choice is read from the number in the toggle's name. A name without one is logged and
    // changes nothing, so English stays marked and shown.
    FindUi("language_1")->SetName("Chinese");
    Tap("Chinese");
    EXPECT_TRUE(Logged("holds no number"));
    EXPECT_TRUE(IsMarked("language_2") && ShowsText("New Game"));
}

}  // namespace
}  // namespace torvi
