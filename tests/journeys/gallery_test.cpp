// Every window and box with real data, at the narrowest, the usual and the widest screen and in every language. Each
// screen must hold its texts and pictures and let every enabled control be touched; the pictures go to
// build/screens/gallery/.

#include <climits>
#include <set>

#include <gmock/gmock.h>

#include "battle_view/panels/battle_result.h"
#include "battle_view/panels/battle_setting_interface.h"
#include "battle_view/panels/guide_ui.h"
#include "data/game_settings.h"
#include "data/language/language_system.h"
#include "data/tables/story_tables.h"
#include "engine/animation/tween.h"
#include "engine/core/files.h"
#include "engine/core/json.h"
#include "engine/core/text.h"
#include "engine/platform/preferences.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/grid.h"
#include "engine/ui/label.h"
#include "engine/ui/text_input.h"
#include "framework/scene_system.h"
#include "framework/widgets/rewards.h"
#include "framework/windows/ui_layer.h"
#include "framework/windows/ui_loading.h"
#include "framework/windows/ui_notice.h"
#include "framework/windows/ui_system.h"
#include "framework/windows/unsaved_progress_box.h"
#include "framework/windows/update_ui.h"
#include "screens/character/boxes.h"
#include "screens/character/goods_rows.h"
#include "screens/character/role_info_ui.h"
#include "screens/features/chat/ui_bottom_chat_input.h"
#include "screens/features/expeditions/expedition_main_ui.h"
#include "screens/features/expeditions/expedition_post_item.h"
#include "screens/features/expeditions/expedition_team_items.h"
#include "screens/features/expeditions/expedition_team_ui.h"
#include "screens/features/gifts/gift_box_ui.h"
#include "screens/features/phone/phone_ui.h"
#include "screens/features/phone/post_content_show.h"
#include "screens/features/store/draw_boxes.h"
#include "screens/features/store/exchange.h"
#include "screens/features/store/store_pages.h"
#include "screens/features/store/store_ui.h"
#include "screens/features/warehouse/ware_house_ui.h"
#include "story/story_flow.h"
#include "story/windows/boss_ui.h"
#include "story/windows/select_chara_ui.h"
#include "story/windows/share_ui.h"
#include "story/windows/stage_ui.h"
#include "story/windows/talk_ui.h"
#include "story/windows/torvi_login_ui.h"
#include "support/battle_bot.h"
#include "support/hud_fixture.h"
#include "support/online_driver.h"
#include "support/story_driver.h"
#include "world/map_ui.h"
#include "world/quest_ui.h"
#include "world/settle_ui.h"
#include "world/site_map_ui.h"
#include "world/team_ui.h"
#include "world/world_fixture.h"

namespace torvi {
namespace {

struct Shape {
    const char* name;
    int width, height;
};
// The usual shape last, where the journey goes on.
constexpr Shape kShapes[] = {{"4x3", 960, 720}, {"21x9", 1680, 720}, {"16x9", 1280, 720}};

engine::Json StringTable(std::string_view language) {
    const auto file = support::BuildFolder() / fmt::format("content/Localization/{0}/language_{0}.json", language);
    return engine::Json::Parse(engine::ReadFile(file).value());
}

/// Whether the text is a string id shown as it stands. An id that is also a text of the present language, as some
/// Chinese ones are, is read as that text.
bool IsStringId(std::string_view text) {
    static const std::set<std::string, std::less<>> ids = [] {
        std::set<std::string, std::less<>> all;
        const engine::Json table = StringTable("en");
        for (const std::string& id : table.Keys()) all.insert(id);
        return all;
    }();
    if (!ids.contains(text)) return false;
    const engine::Json texts = StringTable(LanguageSystem::lang());
    return std::ranges::none_of(texts.Keys(), [&](const std::string& id) { return texts[id].Text() == text; });
}

/// A fixture of `Base`, in one language, that looks at what is open at every shape.
template <class Base>
class Gallery : public Base, public testing::WithParamInterface<TorviLanguage> {
protected:
    static UISystem& Ui() { return UISystem::Instance(); }

    void SetUp() override {
        constexpr const char* kSystemLanguages[] = {"", "Chinese", "English", "Japanese"};
        this->environment.systemLanguage = kSystemLanguages[static_cast<int>(this->GetParam())];
        Base::SetUp();
    }

    /// Once its opening motion is over, at each shape. `front` is what takes the touches, by default the top window
    /// or box; faults that contain `allowed` are taken as meant.
    void Inspect(std::string_view name, const support::UiTarget& front = std::string(),
                 std::string_view allowed = "\n") {
        for (const Shape& shape : kShapes) {
            this->Resize(shape.width, shape.height);
            this->StepSeconds(0.8);
            WaitForStillness();
            // Named by the run's language, not the one in force: the title comes before the saved language is read,
            // and runs in parallel must not write one file.
            const std::string picture =
                fmt::format("gallery/{}_{}_{}", name,
                            LanguageSystem::langArr.at(static_cast<int>(this->GetParam()) - 1), shape.name);
            const support::UiTarget touched = front.path.empty() && !front.object ? Front() : front;
            std::vector<std::string> faults = this->LookFaults(touched, IsStringId);
            std::erase_if(faults, [&](const std::string& fault) { return engine::Contains(fault, allowed); });
            for (const auto& label : engine::FindComponents<engine::Label>()) {
                // A missing string id shows "N/A"; only a quest's time says it of itself.
                const bool questTime = label->Owner().Name() == "Time" || label->Owner().Name() == "Timer";
                if (label->IsVisible() && label->Text() == "N/A" && !questTime) faults.push_back(label->Owner().Path());
            }
            EXPECT_THAT(faults, testing::IsEmpty()) << picture;
            this->Screenshot(picture);
        }
    }

    /// Until no opening motion is under way, as a caption that fades in late: a short tween that plays once. A slow
    /// one, as a drifting picture or a running notice, is part of the look.
    void WaitForStillness() {
        constexpr float kLongestOpening = 2;
        const auto opening = [](const engine::Ref<engine::Tween>& tween) {
            return tween->IsRunning() && tween->repeat == engine::Tween::Repeat::Once &&
                   tween->delay + tween->duration <= kLongestOpening;
        };
        const auto moving = [&] { return std::ranges::any_of(engine::FindComponents<engine::Tween>(), opening); };
        for (double waited = 0; waited < kLongestOpening && moving(); waited += this->kFrame) this->Step();
    }

    static support::UiTarget Front() {
        const engine::Ref<UILayer> layer = Ui().TopLayer();
        return layer ? support::UiTarget(layer->Owner()) : support::UiTarget(engine::Ref<engine::Object>());
    }
};

std::string LanguageName(const testing::TestParamInfo<TorviLanguage>& info) {
    return std::string(LanguageSystem::langArr.at(static_cast<int>(info.param) - 1));
}
#define TORVI_EACH_LANGUAGE(Suite)                                                                                     \
    INSTANTIATE_TEST_SUITE_P(, Suite,                                                                                  \
                             testing::Values(TorviLanguage::Chinese, TorviLanguage::English, TorviLanguage::Japanese), \
                             LanguageName)

// The story: the title, its menu and settings, and the windows of a game in progress.
class StoryGallery : public Gallery<support::StoryDriver> {};

TEST_P(StoryGallery, EveryWindow) {
    StartGame();
    Inspect("title");
    Relaunch();
    Inspect("menu");
    // The longest of its reasons in a folder that the store can use.
    PopUnsavedProgressBox(engine::StoreProblem::ReadOnlyDisk);
    Inspect("unsaved_progress_box");
    Tap("GeneralMessageBox/Frame/Ok");
    Tap("Menu/Settings");
    Inspect("settings");

    Save().SetGameLockState(GameLockState::Difficult);
    Save().SetIsShowLockBox(true);
    StoreGame(1, GameType::NewGameAdd);
    Open<TorviLoginUI>(kStoryMenuWindow);
    Inspect("unlock");
    Tap("UnlockCharacter/Frame/Ok");

    Open<SelectCharaUI>(kPartyWindow);
    Inspect("party");
    PickParty({1011});
    Inspect("party_picked");

    Open<TalkUI>(kTalkWindow);
    Window<TalkUI>()->InItTalkList("4-2-1|4-2-3|4-2-4");
    Inspect("talk");
    Tap("Skip");
    Inspect("talk_skip", "SkipPanel");
    Tap("Cancel");

    StoreGame(2, GameType::NewGame);
    Open<StageUI>(kStageWindow);
    Inspect("stages_early");
    StoreGame(6, GameType::NewGameAdd, GameRoute::RouteOne);
    Open<StageUI>(kStageWindow);
    Inspect("stages");
    Open<BossUI>(kSpecialStageWindow);
    Inspect("special");
    Open<ShareUI>(kEndingWindow);
    Inspect("ending");

    Ui().PopGeneralMessageBox("", "The save could not be read, so a new game begins.");
    Inspect("message_box");
    Tap("GeneralMessageBox/Frame/Ok");

    Ui().CreateWindow(UpdateUI::kTemplate);
    Inspect("update");
}

// The box that the game opens as it starts in a folder whose path is too long for the system to open: the longest
// reason, and the longest folder shown.
TEST_P(StoryGallery, TheBoxOfAFolderWhosePathIsTooLong) {
    constexpr int kSteps = PATH_MAX / 100 + 1;
    for (int step = 0; step < kSteps; ++step)
        environment.dataFolder /= std::string(100, static_cast<char>('a' + step % 26));
    Restart();
    StartGame();
    Inspect("unsaved_progress_box_long_folder");
}

TORVI_EACH_LANGUAGE(StoryGallery);

// Talks on the road, the choice of the route where the fourth stage's talk ends, and the loading screen of a scene,
// held still.
TEST_P(StoryGallery, TheRouteChoiceAndTheLoadingScreen) {
    StartGame();
    StoreGame(4);
    // The longest words on the road, over the picture of their talk, and a speaker whom the party meets there.
    Open<TalkUI>(kTalkWindow)->InItTalkList("4-1-1|4-1-10");
    Tap(Window<TalkUI>()->baseBg);
    Inspect("talk_4-1-10");
    Open<TalkUI>(kTalkWindow)->InItTalkList("8-1-1");
    Inspect("talk_8-1-1");
    Open<TalkUI>(kTalkWindow);
    Window<TalkUI>()->InItTalkList("4-2-1|4-2-3|4-2-4");
    ReadTalk();
    Inspect("talk_route");

    const engine::Ref<SceneSystem> loading = SceneSystem::Instance();
    loading->Owner().SetActive(true);
    loading->SetLoadingPercentage(40);
    Inspect("scene_loading", loading->Owner());
    loading->Owner().SetActive(false);
}

// A story battle: the HUD, its settings, and the panels of both ends.
class BattleGallery : public Gallery<HudFixture> {
protected:
    void Fight(int stage) {
        ApplyLanguage(GetParam());
        SetStory(stage, {kKaia, kBram, kSuvi});
    }

    void WaitForPanel() {
        WaitUntil(
            "the end of the battle", [] { return IsShown(Hud().battleResult); }, kLongBattle);
        StepSeconds(1.5);
    }

    static constexpr int kLongBattle = 60 * 600;
};

TEST_P(BattleGallery, TheHudItsSettingsAndAVictory) {
    Fight(3);
    for (const int slot : {1, 2, 3}) Record(slot).BaseAtk = 999999;
    LoadBattle();
    WaitForOrders();
    WaitForSlideIn();
    Inspect("battle_hud", Hud().Owner());
    Tap("Progress/Settings");
    Inspect("battle_settings", Hud().battleSettings->Owner());
    Tap("Box/Close");
    // Levels bought after earlier stages, whose marks the victory panel's cards show.
    Save().AtckLevel = 1;
    Save().SpLevel = 2;
    TapWhenReady("Auto");
    WaitForPanel();
    ASSERT_EQ(Battle().isPlayerWin, 1);
    Inspect("battle_victory", Hud().battleResult->Owner());
}

TEST_P(BattleGallery, TheFirstStagesGuide) {
    Fight(1);
    LoadBattle();
    WaitUntil(
        "a guide", [] { return IsShown(Hud().guideUI); }, kLongBattle);
    Inspect("battle_guide", Hud().guideUI->Owner());
}

TEST_P(BattleGallery, ADefeat) {
    Fight(4);
    for (const int slot : {1, 2, 3}) Record(slot).CurrentHP = Record(slot).BaseHp = Record(slot).BaseAtk = 1;
    LoadBattle();
    WaitForOrders();
    WaitForSlideIn();
    Tap("Auto");
    WaitForPanel();
    Inspect("battle_defeat", Hud().battleResult->Owner());
}

TORVI_EACH_LANGUAGE(BattleGallery);

// The online mode, against the local server: the hub, every feature it leads to, and their boxes.
class OnlineGallery : public Gallery<WorldTest> {
protected:
    using Gallery<WorldTest>::Ui;

    template <class Row>
    static std::vector<engine::Ref<Row>> Rows(const support::UiTarget& parent) {
        return parent.object->GetAllInChildren<Row>(engine::Search::IncludeInactive);
    }

    // The titles over the points follow the town, of which a narrow screen shows less; the avatar walks to them.
    static constexpr int kStreetLamp = 1001;

    static constexpr std::string_view kOffTown = "QuestPanel/title: the control is off the screen";

    template <class T>
    void Visit(const char* button, std::string_view name) {
        TapWhenReady(button);
        Await<T>();
        Inspect(name);
    }
};

TEST_P(OnlineGallery, EveryWindowAndBox) {
    LogIn();
    Inspect("hub");
    Ui().PopGeneralMessageBox("UI_BOX_REWARDS", "");
    Inspect("hub_message_box");
    Tap("GeneralMessageBox/Frame/Ok");
    PressKey(engine::Key::A);
    Step(10);
    Inspect("hub_tip");
    const auto notice = Ui().CreateNotice();
    notice->Init("UI_BOX_REWARDS", {});
    Step(10);
    Inspect("hub_notice");
    // A notice runs over every screen for a while; the windows that follow are looked at without it.
    Ui().DestroyNotice(notice);
    const auto loading = Ui().CreateLoadingBox();
    Inspect("loading", loading->Owner());
    Ui().DestroyLoadingBox();

    Visit<RoleInfoUI>("Characters", "characters");
    Tap("StrengthTab");
    Inspect("characters_strength");
    const auto characters = engine::FindComponent<RoleInfoUI>();
    Tap(characters->strengthMatrialList->Child(0));
    Tap("More");
    Tap("Confirm");
    Await<HandleMsgBox>();
    Inspect("characters_strength_box");
    Tap("Sure");
    WaitForPeer("the result", [&] { return static_cast<bool>(characters->msgRelultBox); });
    Step(2);
    Inspect("characters_strength_result");
    Tap("Done");
    Tap("CardsTab");
    Inspect("characters_cards");
    Tap("Change");
    Inspect("characters_card_bag", "CardPop");
    Tap("CardPop/Close");
    Tap("Header/Back");

    Visit<StoreUI>("Store", "store");
    const auto store = engine::FindComponent<StoreUI>();
    // The box of a draw that cannot be paid, which this player's purse never asks for.
    Ui().CreateMessageBox(RechargeMsgBox::kTemplate);
    Await<RechargeMsgBox>();
    Inspect("store_recharge");
    Tap("Frame/Cancel");
    Tap(Rows<ActivityContent>(store)[0]->btCenter);
    Await<SureGetCardMsgBox>();
    Inspect("store_draw_box");
    Tap("Frame/Ok");
    Await<ReceiveRewardUI>();
    Inspect("store_rewards");
    Tap("Frame/Ok");
    for (int page = 1; page < 4; ++page) {
        Tap(store->btnCont->Child(page));
        Inspect(fmt::format("store_page{}", page));
    }
    Tap(Rows<ExchangeItem>(store->ExchangePage(ExchangeType::Part))[0]->btn);
    Await<ExchangeMoreMsgBox>();
    Inspect("store_exchange_box");
    Tap("Frame/Cancel");
    Tap("Heading/Close");

    Visit<PhoneUI>("Phone", "phone");
    Tap("PostsApp");
    Inspect("phone_posts");
    Tap(engine::FindComponent<PhoneUI>()->textPostGrid->Child(0));
    WaitForPeer("a post", [] { return static_cast<bool>(engine::FindComponent<PostContentShow>()); });
    Inspect("phone_post", "ContentShow");
    Tap("ContentShow/Back");
    Tap("Posts/Back");
    Tap("MailApp");
    Inspect("phone_mail");
    Tap("Heading/Close");

    Visit<GiftBoxUI>("Gifts", "gifts");
    Tap("ReceiveAll");
    Await<ReceiveAllMsgBox>();
    Inspect("gifts_receive_all");
    Tap("Frame/Ok");
    Await<GiftBoxUI>();
    Tap("HistoryTab");
    Inspect("gifts_history");
    Tap("Frame/Close");

    Visit<ExpeditionMainUI>("Expedition", "expedition");
    Tap(Rows<ExpeditionPostItem>(engine::FindComponent<ExpeditionMainUI>()).at(2));
    Await<ExpeditionTeamUI>();
    Inspect("expedition_team");
    Tap("Heading/Close");
    Await<ExpeditionMainUI>();
    Tap("Heading/Close");

    Visit<WareHouseUI>("Warehouse", "warehouse");
    Tap("OrdersTab");
    Inspect("warehouse_orders");
    Tap("Heading/Close");

    Visit<MapUI>("Map", "map");
    TapAt(ScreenPositionOf("Site1"));
    Inspect("map_site");
    Tap("ActionPanel/Enter");
    Await<EnterSiteMsgBox>();
    Inspect("map_enter_box");
    Tap("Frame/Ok");
    Await<SiteMapUI>();
    Inspect("district", std::string(), kOffTown);

    Ui().CreateWindow<TeamUI>(TeamUI::kTemplate);
    Await<TeamUI>();
    Inspect("quest_team");
    // Nothing opens the box that says a team is saved; it is drawn all the same.
    Ui().CreateMessageBox(MakeTeamMsgBox::kTemplate);
    Await<MakeTeamMsgBox>();
    Inspect("quest_team_saved");
    Ui().DestroyMessageBox(Ui().TopMessageBox());
    Tap("Team/Heading/Close");
    Await<SiteMapUI>();

    // The first quest's steps: walking in, a talk, and a battle with its details and its settlement.
    StepSeconds(1.5);
    Tap(Title(kStreetLamp));
    WaitForPeer("the walk-in", [] { return StepOf(kStreetLamp) == kTalkStep; });
    WaitUntil("the avatar to stop", [this] { return Avatar()->Get<Role>()->startSpeed == 0; });
    WalkTo(kStreetLamp);
    Tap(Title(kStreetLamp));
    Await<TalkUI>();
    // Under the talk the town stays where the avatar took it, titles and all.
    Inspect("district_talk", std::string(), "QuestPanel/title");
    ReadTheTalk(kStreetLamp, kBattleStep);
    WalkTo(kStreetLamp);
    Tap(Title(kStreetLamp));
    Await<QuestContentUI>();
    Inspect("quest_details");
    Tap("Frame/Fight");
    const auto team = Await<TeamUI>();
    Tap("Team/Save");
    WaitForPeer("the team to be saved", [&] { return team->startFightBtn->IsActive(); });
    Step(2);
    Tap("Team/Fight");
    ASSERT_TRUE(support::BattleBot(*this, support::kExpert).FightUntilDecided().won);
    Await<SettleUI>();
    Inspect("quest_settlement");
    Tap("Frame/Back");
    Await<SiteMapUI>();
    StepSeconds(1.5);

    Tap("TopRight/Quests");
    Await<QuestUI>();
    Inspect("quests");
    Tap(engine::FindComponent<QuestUI>()->questGrid->GetAllInChildren<TaskItem>().at(1));
    Tap("GiveUp");
    Await<GiveUpQuestMsgBox>();
    Inspect("quests_give_up");
    Ui().DestroyMessageBox(Ui().TopMessageBox());
    Await<QuestUI>();
    Tap("Frame/Close");
    Tap("TopLeft/Back");
    Await<SureBackMsgBox>();
    Inspect("district_leave_box");
    Tap("Frame/Cancel");
    // The end of the stay, as its countdown or the server's word brings it.
    Ui().FindWindow<SiteMapUI>()->ShowBackMsgBox();
    Await<BackofTimeMsgBox>();
    Inspect("district_time_up");
}

TORVI_EACH_LANGUAGE(OnlineGallery);

// The character window's other pages and bags, the details of an order and of a card, and the boxes they open.
class CharacterGallery : public OnlineGallery {
protected:
    static constexpr int kKaia = 1010, kFreeOrder = 1002, kCard = 2001;

    static RoleInfoUI& Window() { return *RoleInfoUI::Opened(); }

    static engine::Ref<GoodsRow> BagRow(const engine::Ref<engine::Object>& bag, int id) {
        for (const auto& row : Rows<GoodsRow>(bag)) {
            if (row->Goods()->id == id) return row;
        }
        return nullptr;
    }

    /// Confirms in the box and waits for the box of the result.
    void Confirm(std::string_view box) {
        Tap("Confirm");
        Await<HandleMsgBox>();
        Inspect(fmt::format("{}_box", box));
        Tap("Sure");
        WaitForPeer("the result", [] { return static_cast<bool>(Window().msgRelultBox); });
        Step(2);
        Inspect(fmt::format("{}_result", box));
        Tap("Done");
    }
};

TEST_P(CharacterGallery, ThePagesBagsAndDetails) {
    LogIn();
    TapWhenReady("Characters");
    Await<RoleInfoUI>();
    for (int taps = 0; taps < 4 && Window().currentCharacter->charaid != kKaia; ++taps) Tap("Base/Next");
    for (const char* tab : {"Uncap", "Orders", "Profile"}) {
        Tap(fmt::format("{}Tab", tab));
        Inspect(fmt::format("characters_{}", engine::ToLower(tab)));
    }
    Tap("UncapTab");
    Tap("Pieces");
    Tap(Window().piece_MatrialList->Child(0));
    Inspect("characters_pieces", "DebrisPop");
    Tap("DebrisPop/Frame/Close");
    Tap("Confirm");
    Await<HandleMsgBox>();
    Inspect("characters_uncap_box");
    Tap("Cancel");

    Tap("OrdersTab");
    Tap("Change");
    Tap(BagRow(Window().eq_BagPanel, kFreeOrder));
    Inspect("characters_order_bag", "EquipPop");
    Tap("Detail");
    Inspect("characters_order", "OrderDetail");
    Tap("Left/Strength");
    Tap(Window().eq_StrengMatrilList->Child(1));
    Tap("More");
    Inspect("characters_order_strength", "OrderDetail");
    Tap("Left/Break");
    Inspect("characters_order_uncap", "OrderDetail");
    Tap("Pieces");
    Inspect("characters_order_pieces", "DebrisPop");
    Tap("DebrisPop/Frame/Close");
    Confirm("characters_order_uncap");
    Tap("Left/BreakDown");
    Inspect("characters_order_dismantle", "OrderDetail");
    Confirm("characters_order_dismantle");
    Tap("EquipPop/Close");

    Tap("CardsTab");
    Tap("Change");
    Tap(BagRow(Window().ca_BagPanel, kCard));
    Tap("Detail");
    Inspect("characters_card", "CardDetail");
    Tap("Left/Break");
    for (int uncap = 0; uncap < 2; ++uncap) {
        Tap("Confirm");
        Tap("Sure");
        WaitForPeer("the result", [] { return static_cast<bool>(Window().msgRelultBox); });
        Step(2);
        Tap("Done");
    }
    Inspect("characters_card_uncapped", "CardDetail");
}

TORVI_EACH_LANGUAGE(CharacterGallery);

// The pages and boxes of the hub's features that the first journey passes by.
class FeatureGallery : public OnlineGallery {
protected:
    static constexpr int kColossus = 5001;

    static engine::Ref<ExpeditionRoleItem> PoolRow(int id) {
        for (const auto& row : Rows<ExpeditionRoleItem>(engine::FindComponent<ExpeditionTeamUI>())) {
            if (row->_info->id == id) return row;
        }
        return nullptr;
    }

    void OpenPost(int row) {
        Tap(Rows<ExpeditionPostItem>(Await<ExpeditionMainUI>()).at(row));
        Await<ExpeditionTeamUI>();
    }
};

TEST_P(FeatureGallery, TheOtherPagesAndBoxes) {
    LogIn();
    TapWhenReady("Warehouse");
    Await<WareHouseUI>();
    Tap("ItemsTab");
    Inspect("warehouse_items");
    Tap("Heading/Close");

    TapWhenReady("Phone");
    const auto phone = Await<PhoneUI>();
    Tap("FriendsApp");
    Inspect("phone_friends");
    Tap("Friends/Back");
    Tap("PostsApp");
    Tap(phone->questPostGrid->Child(0));
    WaitForPeer("a quest post", [] { return static_cast<bool>(engine::FindComponent<PostContentShow>()); });
    Inspect("phone_quest_post", "ContentShow");
    // Its foot, with the answer that moves the quest on.
    Drag({860, 200}, {860, 600});
    StepSeconds(1);
    Inspect("phone_quest_answer", "ContentShow");
    Tap("ContentShow/Back");
    Tap("Posts/Back");
    Tap("Heading/Close");

    TapWhenReady("Store");
    const auto store = Await<StoreUI>();
    WaitForPeer("both exchanges", [&] { return Rows<ExchangeItem>(store).size() == 11; });
    Tap(store->btnCont->Child(2));
    Tap(Rows<ExchangeItem>(store->ExchangePage(ExchangeType::Frag))[1]->btn);
    Await<ExchangeMoreMsgBox>();
    Tap("Add");
    Inspect("store_exchange_several");
    Tap("Frame/Cancel");
    Tap("Heading/Close");

    // A post with a team being picked, the filter of its pool, and a post when no team is left to send.
    TapWhenReady("Expedition");
    OpenPost(3);
    for (const int id : {101, 104, 105, 103}) Tap(PoolRow(id));
    Inspect("expedition_post");
    Tap("Filter");
    Inspect("expedition_filter", "FilterBox");
    Tap(engine::FindComponent<ExpeditionTeamUI>()->abilityGrid->Owner().Child(3));
    Tap("Send");
    OpenPost(3);
    // The band over the pool holds its rows off on purpose.
    Inspect("expedition_no_team_left", std::string(), "a touch goes to UI Root/2DCamera/ExpeditionTeamUI/NoTeamLeft");
    Tap("Heading/Close");
    AdvanceServerClock(std::chrono::hours(3));
    Tap(Rows<ExpeditionPostItem>(Await<ExpeditionMainUI>())[0]);
    Await<ReceiveRewardUI>();
    Inspect("expedition_rewards");
    Tap("Frame/Ok");
    Tap("Heading/Close");

    // Nothing opens the chat bar; it is drawn at the foot of the hub all the same, with a message on its way.
    const auto root = SpawnJson(R"({"layer": "UI", "UiRoot": {}, "children": [{"UiCamera": {}, "children": [
        {"Anchor": {"side": "Bottom"}, "children": [{"include": "GUI/Widgets/ChatBar"}]}]}]})");
    const auto bar = root->GetInChildren<UIBottomChatInput>();
    bar->Init([](const std::string&) {});
    bar->Toggle();
    Tap(bar->inputText);
    Type("Meet at the lighthouse?");
    Inspect("chat_bar", root);
}

// The settlement of a lost quest battle, which has no coins to show.
TEST_P(FeatureGallery, ALostQuestBattle) {
    LogIn();
    EnterDistrict();
    // The first team while its order is changed; the second, which this player has not filled, and its choice of a
    // character with one picked.
    const auto team = Ui().CreateWindow<TeamUI>(TeamUI::kTemplate).As<TeamUI>();
    Await<TeamUI>();
    Tap("Team/ChangePos");
    Inspect("quest_team_order");
    Tap("Team/CancelPos");
    Tap("Team/Right");
    StepSeconds(0.5);
    Inspect("quest_team_second");
    TapWhenReady(team->Slots(1)[0]);
    Step(3);
    Tap(team->m_selectRoleGrid->GetAllInChildren<MakeTeamRoleItem>().at(0));
    Inspect("quest_team_choice", "Choice");
    Tap("Choice/Frame/Close");
    Tap("Team/Heading/Close");
    Await<SiteMapUI>();
    WalkTo(kColossus);
    StartItsBattle(kColossus);
    ASSERT_FALSE(support::BattleBot(*this, support::kCareless).FightUntilDecided().won);
    Await<SettleUI>();
    Inspect("quest_settlement_lost");
}

// The box that offers the way back to a stay that goes on, which the world map's button opens in its place.
TEST_P(FeatureGallery, TheWayBackToAStay) {
    StartServer({"staying"});
    LogIn();
    // The role was made with its stay, which the player learns of at the next login.
    Restart();
    LogIn();
    TapWhenReady("Map");
    Await<EnterSiteMsgBox>();
    Inspect("map_return_box");
}

TORVI_EACH_LANGUAGE(FeatureGallery);

}  // namespace
}  // namespace torvi
