/*
 * Plays the online mode against the real local server and brings it into trouble: too little
 * energy, lost or broken battles, a stay that runs out, late replies, names that lead nowhere and
 * screens of other shapes. A test that needs a certain player starts the server with a profile
 * before it logs in, as logging in starts a plain server when none runs. It then goes on to the
 * district or the world map and checks windows, the shared player and map state, the log or the
 * pixels drawn. Made-up quests go into the same dictionary that the windows read.
 */
#include "battle/field/battle_ground.h"
#include "controllers/session/login_msg.h"
#include "data/language/string_id_table.h"
#include "engine/core/clock.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/ui/button.h"
#include "engine/ui/geometry.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/picture.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/sprite.h"
#include "engine/ui/touch_area.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_root.h"
#include "framework/scene_system.h"
#include "screens/features/main_ui.h"
#include "story/story_battle.h"
#include "story/windows/torvi_login_ui.h"
#include "support/battle_bot.h"
#include "support/story_driver.h"
#include "world/city.h"
#include "world/countdown.h"
#include "world/map_widgets.h"
#include "world/player_role.h"
#include "world/quest_ui.h"
#include "world/screen_camera.h"
#include "world/settle_ui.h"
#include "world/team_ui.h"
#include "world_fixture.h"

namespace torvi {
namespace {

constexpr int kStreetLamp = 1001, kSweaters = 2001, kColossus = 5001;

class WorldMishaps : public WorldTest {
protected:
    /// A player whose role was made with a stay learns of it at the next login.
    void LogInAgain() {
        // The first login lets the server make the role. `Restart` ends only the game, so the
        // second login finds the same server still running and gets the stay with the player's
        // data.
        LogIn();
        Restart();
        LogIn();
    }

    /// Starts the game with the online mode within reach, and leads from the title to the story menu.
    void OpenStoryMenu() {
        // W on the title would lead to the hub, as in `LogIn`; the title's Start leads to the
        // story. The server is up already, so that a later W can still go online.
        StartOnlineGame();
        TapWhenReady("LogoUI/Start");
        WaitUntil("the story menu",
                  [] { return Ui().FindWindow<TorviLoginUI>() && support::StoryDriver::IsScreenClear(); });
    }
};

engine::Ref<engine::Object> Blur() {
    // This one object outlives the windows that use it. Its activity and the depth of its panel
    // show what they last asked of it: 6 with the give-up box open, 3 with the quest list alone.
    return UISystem::Instance().uiRoot->Owner().Find("2DCamera/BlurryBg");
}

/// A quest of the player's, made up for the test.
std::shared_ptr<QuestInfo> AddQuest(int id, int type, int point, std::string duration = "0", std::string start = "0") {
    // The server knows nothing of this quest, and an open district shows it only after a refresh.
    // The duration is in seconds and the start in nanoseconds, both as text. The point is the
    // district's number followed by the point's: 10108 is point 8 of district 101. The caller
    // shares the quest with the dictionary and may change it afterwards.
    auto quest = std::make_shared<QuestInfo>();
    quest->questID = id;
    quest->questName = fmt::format("任务{}", id);
    quest->questType = type;
    quest->questDuration = std::move(duration);
    quest->startTime = std::move(start);
    quest->progress.districtStartPoint = point;
    quest->progress.districtID = 101;
    quest->progress.stepType = kWalkInStep;
    MapMsgController::Instance().questDic.Add(id, quest);
    return quest;
}

std::string Nanoseconds(std::int64_t seconds) {
    // The product needs 64 bits: a stamp of 1700000000 s becomes 1.7e18, below the limit of about
    // 9.2e18.
    return std::to_string(seconds * 1000000000);
}

TEST_F(WorldMishaps, TheQuestTitlesClearTheStaysClockOnEveryShapeOfScreen) {
    LogIn();
    EnterDistrict();
    // Takes the widget's corners through the camera that draws it to screen pixels, where the
    // clock and a title can be compared although they hang in different parts of the tree.
    const auto onScreen = [](const engine::Widget& widget) {
        const engine::Camera& camera = *engine::UiCameraOf(widget.Owner());
        return engine::Flattened(engine::BoundsOf(widget.LocalRect(), [&](engine::Vec3 corner) {
            return camera.WorldToScreen(widget.Owner().ToWorld(corner));
        }));
    };
    // A narrow screen puts the interface's top, and the clock with it, lower over the same view of the district.
    for (const auto& [width, height] : {std::pair(960, 720), {1280, 720}, {1680, 720}}) {
        Resize(width, height);
        // The layout follows a new size in the next frames, so the rectangles are measured after
        // them.
        Step(2);
        const engine::Rect clock = onScreen(*FindUi("Hud/Top/Clock")->Get<engine::Widget>());
        for (const auto& row : engine::FindComponents<QuestItem>()) {
            EXPECT_FALSE(engine::Overlap(clock, onScreen(*row->Get<engine::Widget>())))
                << row->name->Text() << " at " << width << "x" << height;
        }
    }
}

TEST_F(WorldMishaps, AWalkWithoutEnergyIsRefusedAndTheAvatarStands) {
    StartServer({"tired"});
    LogIn();
    EnterDistrict();
    // The energy pays for one step of the way and no more.
    WalkTo(kSweaters);
    // Taken after the walk that uses up the energy, so that any movement from here on belongs to
    // the refused one.
    const engine::Vec3 start = Avatar()->Position();
    Tap(Title(kStreetLamp));
    WaitUntil(
        "the refusal", [this] { return ShowsText("行动力不足"); }, 600);
    Look("district_no_energy");
    // A walk that began in spite of the refusal would show within these frames.
    Step(60);
    EXPECT_EQ(Avatar()->Position(), start);
    EXPECT_FALSE(engine::FindComponent<PlayerRole>()->isCanMove);
}

TEST_F(WorldMishaps, ALostBattleSettlesWithoutCoinsAndKeepsTheQuest) {
    LogIn();
    EnterDistrict();
    WalkTo(kColossus);
    StartItsBattle(kColossus);
    // The loss is checked as well, since after a win the checks below would say nothing about
    // losing.
    EXPECT_FALSE(support::BattleBot(*this, support::kCareless).FightUntilDecided().won);
    const auto settlement = Await<SettleUI>();
    EXPECT_EQ(settlement->coinLabel->Text(), "0");
    Look("quest_settlement_lost");
    Tap("Frame/Back");
    Await<SiteMapUI>();
    EXPECT_TRUE(Map().questDic.Contains(kColossus));
}

/// A quest battle that a broken file keeps from being fought goes back to its district, and reports nothing, so that
/// the step can be tried again.
TEST_F(WorldMishaps, AQuestBattleThatCannotBeFoughtGoesBackToTheDistrictWithABox) {
    // A lone brace is JSON cut short, so the file cannot be parsed. It is written before the login
    // starts the game, which therefore never sees the whole one.
    WriteContent("Animators/Fighter.animator.json", "{");
    LogIn();
    EnterDistrict();
    WalkTo(kColossus);
    AskForItsBattle(kColossus);
    // The three conditions belong together: the box may come up before the district is back or
    // while the loading box still covers it.
    WaitUntil(
        "the box", [] { return Ui().TopMessageBox() && Ui().FindWindow<SiteMapUI>() && !Ui().inLoading(); }, 1200);
    EXPECT_TRUE(TakeError("Animators/Fighter.animator.json"));
    EXPECT_TRUE(ShowsText("Animators/Fighter.animator.json"));
    EXPECT_FALSE(engine::FindComponent<BattleGround>());
    // Gives a settlement that should not come the time to open.
    StepSeconds(1);
    EXPECT_FALSE(Ui().FindWindow<SettleUI>());
    EXPECT_TRUE(Map().questDic.Contains(kColossus));
}

TEST_F(WorldMishaps, TheStayRunsOutInTheDistrictWithOneBoxThatLeadsBack) {
    StartServer({"hurried"});
    LogIn();
    EnterDistrict();
    // The quest list stays open on purpose, so that the return has a window and a blurred backdrop
    // to clear away. Both are checked at the end.
    Tap("TopRight/Quests");
    Await<QuestUI>();
    ASSERT_TRUE(Blur()->IsActive());
    // The server's clock follows the frames, so these seconds pass on both sides and carry the
    // short stay beyond its end.
    StepSeconds(20);
    const auto box = Await<BackofTimeMsgBox>();
    EXPECT_TRUE(Map().isGetOut);
    EXPECT_EQ(engine::FindComponents<BackofTimeMsgBox>().size(), 1u);
    // The store's own countdown asks to leave too; its reply must not start a second return.
    StepSeconds(3);
    EXPECT_TRUE(Ui().FindWindow<SiteMapUI>());
    Look("district_time_out");
    Tap("Frame/Ok");
    WaitUntil(
        "the world map", [] { return Ui().FindWindow<MapUI>() && !Ui().FindWindow<SiteMapUI>(); }, 1200);
    EXPECT_FALSE(Ui().FindWindow<QuestUI>());
    EXPECT_FALSE(Blur()->IsActive());
    // The flag stands while the box waits for its answer, and has to be down again once the return
    // is done.
    EXPECT_FALSE(Map().isGetOut);
    EXPECT_FALSE(Player().playerStateInfo);
}

TEST_F(WorldMishaps, TheStayRunsOutDuringABattleAndTheSettlementLeadsToTheWorldMap) {
    StartServer({"hurried"});
    LogIn();
    EnterDistrict();
    WalkTo(kSweaters);
    StartItsBattle(kSweaters);
    // The stay runs out on the game's clock, which the server's follows; only the answer to leaving is the server's.
    WaitUntil(
        "the stay to run out", [] { return Player().remainTime() < 0; }, 22 * 60);
    WaitForPeer("the stay to end", [] { return !Player().playerStateInfo; });
    StepSeconds(2);
    // During a battle the stay ends quietly: no box lies over the fight and the flag stays down.
    // What remains is the empty `playerStateInfo`, and the settlement then leads to the world map
    // instead of the district.
    EXPECT_FALSE(engine::FindComponent<BackofTimeMsgBox>());
    EXPECT_FALSE(Map().isGetOut);
    // Either outcome will do, as both lead to the settlement, so the result is not checked.
    support::BattleBot(*this, support::kExpert).FightUntilDecided();
    Await<SettleUI>();
    Tap("Frame/Back");
    WaitUntil(
        "the world map", [] { return static_cast<bool>(Ui().FindWindow<MapUI>()); }, 1200);
    EXPECT_FALSE(engine::FindComponent<BattleGround>());
    WaitUntil("the fade to end", support::StoryDriver::IsScreenClear);
    Look("world_map_after_stay");
}

TEST_F(WorldMishaps, TheGiveUpBoxGivesUpTheQuestItAskedAbout) {
    LogIn();
    EnterDistrict();
    Tap("TopRight/Quests");
    const auto list = Await<QuestUI>();
    const auto rows = list->questGrid->GetAllInChildren<TaskItem>();
    // Kept as numbers, because the refresh below rebuilds the rows from which they come.
    const int first = rows[0]->_info->questID, asked = rows[1]->_info->questID;
    Tap(rows[1]);
    Tap("GiveUp");
    Await<GiveUpQuestMsgBox>();
    EXPECT_EQ(Blur()->Get<engine::Panel>()->Depth(), 6);
    // A quest list that arrives meanwhile rebuilds the rows and selects the first again.
    list->RefreshQuestData();
    Step(2);
    // The test depends on this: only when the selection has moved away from the quest asked about
    // can giving up the selected one be told from giving up the right one.
    ASSERT_EQ(list->currentSelectedQue->questID, first);
    Tap("Frame/Ok");
    WaitForPeer("the quest to be given up", [&] { return !Map().questDic.Contains(asked); });
    Step(3);
    EXPECT_TRUE(Map().questDic.Contains(first));
    // The backdrop sinks from 6 back to 3, below the quest list that is still open.
    EXPECT_EQ(Blur()->Get<engine::Panel>()->Depth(), 3);
}

TEST_F(WorldMishaps, ReturningThroughTheHubNamesTheStaysDistrict) {
    StartServer({"staying"});
    // With a single login the game would not know of the stay, and the hub's map button would have
    // no district to ask about.
    LogInAgain();
    TapWhenReady("Map");
    const auto box = Await<EnterSiteMsgBox>();
    EXPECT_EQ(box->content->Text(), "是否返回当前所在的灯港旧城区域？");
    Tap("Frame/Ok");
    const auto district = Await<SiteMapUI>();
    EXPECT_EQ(district->siteName->Text(), "灯港旧城");
    // A late map state must not open the world map over the district.
    Map().CSEnterMap();
    WaitForPeer("the map state", [] { return !Ui().inLoading(); });
    // The loading box goes when the reply is in. A world map opened by that reply would appear
    // within these frames.
    Step(10);
    EXPECT_FALSE(Ui().FindWindow<MapUI>());
}

TEST_F(WorldMishaps, NamesFromTheServerLoadOnlyScenesOfTheContent) {
    StartServer({"staying"});
    LogInAgain();
    // Bad names come at two moments. This one is there before the map button is tapped, so not
    // even the box may open. The second replaces a good name while the box is waiting, so the
    // check has to be made again on Ok.
    Player().playerStateInfo->DistrictID = "../Main";
    TapWhenReady("Map");
    Step(10);
    EXPECT_FALSE(engine::FindComponent<EnterSiteMsgBox>());

    Player().playerStateInfo->DistrictID = "101";
    TapWhenReady("Map");
    Await<EnterSiteMsgBox>();
    Player().playerStateInfo->DistrictID = "Demo";
    Tap("Frame/Ok");
    Step(30);
    // Either message will do: what counts is that the name was refused and that the log says so.
    EXPECT_TRUE(Logged("there is no district scene \"Demo\"") || Logged("has no scene"));
    EXPECT_FALSE(Ui().FindWindow<SiteMapUI>());
    Player().playerStateInfo->DistrictID = "101";
}

TEST_F(WorldMishaps, AnUnknownBattleSceneLeavesThePlayerInTheDistrict) {
    LogIn();
    EnterDistrict();
    const auto team = Ui().CreateWindow<TeamUI>(TeamUI::kTemplate);
    Step(2);
    // Calling `LoadFightScene` directly skips the taps that lead to it, so the loading box is put
    // up here. The refusal has to take it down, or it would cover the district for good.
    Ui().CreateLoadingBox();
    Map().battleSceneId = "../../Scenes/Main";
    team->LoadFightScene();
    Step(10);
    EXPECT_TRUE(team && Ui().FindWindow<SiteMapUI>());
    EXPECT_FALSE(Ui().inLoading());
    EXPECT_TRUE(Logged("which is not a battle scene"));
}

TEST_F(WorldMishaps, EachPageShowsAndSavesItsOwnTeam) {
    LogIn();
    EnterDistrict();
    // A copy, so that the comparison at the end notices a change to the first page while the
    // second is being saved.
    const auto team0 = Player().battleTeamInfo.At(0);
    const auto team = Ui().CreateWindow<TeamUI>(TeamUI::kTemplate);
    Step(2);
    Tap("Team/Right");
    StepSeconds(1);
    ASSERT_EQ(team->show, 1);
    // The third slot of the second page: pages and slots both count from 0.
    TapWhenReady(team->Slots(1)[2]);
    Step(3);
    const auto rows = team->m_selectRoleGrid->GetAllInChildren<MakeTeamRoleItem>();
    ASSERT_FALSE(rows.empty());
    Tap(rows[0]);
    Tap("Choice/Frame/Ok");
    Step(3);
    Look("quest_team_page2");
    Tap("Team/Save");
    WaitForPeer("the team to be saved", [&] { return team->startFightBtn->IsActive(); });
    const auto* saved = Player().battleTeamInfo.Find(1);
    ASSERT_TRUE(saved);
    // The hero has to be saved in slot 2, where the tap was. Slot 0 is looked at too, as a pick
    // filed at the front of the page would show there.
    EXPECT_EQ((*saved)[2].charaId, std::to_string(rows[0]->_info->charaid));
    EXPECT_EQ((*saved)[0].charaId, "");
    EXPECT_EQ(Player().battleTeamInfo.At(0), team0);
}

TEST_F(WorldMishaps, PointsFollowTheirQuestsAndCountdownsEndOnTheirFirstTickWhenPast) {
    LogIn();
    EnterDistrict();
    const auto district = Ui().FindWindow<SiteMapUI>();
    // Points count from 1 and children from 0, so point 8 is `Child(7)`.
    const auto point = [](int number) { return engine::FindObject("NodeRoad")->Child(number - 1)->Get<MapSiteInfo>(); };
    const auto kind = [&](int number) { return point(number)->Owner().Find("moudle")->Tag(); };

    // A world quest gets the normal model and the world icon; a reward quest in its place swaps the model.
    Map().questDic.Remove(kColossus);
    const auto world = AddQuest(9001, static_cast<int>(QuestType::World), 10108);
    district->RefreshUIData();
    EXPECT_EQ(kind(8), "NormalPoint");
    EXPECT_EQ(Title(9001)->questTypeTex->TextureName(), "shijie_icon");
    // The dictionary holds this same quest, so a change of its type is enough for the next refresh
    // to find another kind at the point.
    world->questType = static_cast<int>(QuestType::Reward);
    district->RefreshUIData();
    EXPECT_EQ(kind(8), "RewardPoint");

    // A point whose quests are gone hides its model and forgets the quest.
    Map().questDic.Remove(9001);
    district->RefreshUIData();
    EXPECT_FALSE(point(8)->_info);
    EXPECT_FALSE(point(8)->Owner().Find("moudle")->IsActive());

    // A cycle quest already past ends on the first tick, whatever its lead.
    const std::int64_t now = NowStamp();
    // It began 100 s ago and was to last 10 s, so it has been over for 90 s. The title must still
    // show zeros, not a negative time.
    AddQuest(9002, static_cast<int>(QuestType::Cycle), 10108, "10", Nanoseconds(now - 100));
    district->RefreshUIData();
    EXPECT_EQ(Title(9002)->timer->Text(), "0:0:0");
    // A little more than a second leaves room for the first tick, which is what removes the quest;
    // the refresh alone does not.
    StepSeconds(1.1);
    EXPECT_FALSE(Map().questDic.Contains(9002));
    EXPECT_FALSE(Title(9002));
}

TEST_F(WorldMishaps, EachTitleRowLiesTwoDepthsAboveTheOneBeforeAndACycleTitleStartsWithPlainNumbers) {
    LogIn();
    const auto district = EnterDistrict();
    // Points the avatar does not stand on, in the order of the quest points.
    Map().questDic.Clear();
    AddQuest(9201, static_cast<int>(QuestType::Main), 10106);
    AddQuest(9202, static_cast<int>(QuestType::Cycle), 10107, "3600", Nanoseconds(NowStamp()));
    AddQuest(9203, static_cast<int>(QuestType::Reward), 10108);
    district->RefreshUIData();
    // The reward quest's row is hidden, so a search of active rows alone would find two.
    const auto rows = district->msgUI->GetAllInChildren<QuestItem>(engine::Search::IncludeInactive);
    ASSERT_EQ(rows.size(), 3u);
    // Gives the depths of the background, the marker, the name and the label, in that order. A
    // main quest is measured by its own marker and that marker's label, any other by its clock and
    // timer.
    const auto depths = [](const QuestItem& row) {
        const bool main = row._info->questType == static_cast<int>(QuestType::Main);
        // The two branches have different types. The cast gives them a common base, so that the
        // result can be a reference to either.
        const engine::Widget& marker = main ? static_cast<const engine::Widget&>(*row.mainQuest) : *row.clockTex;
        const engine::Widget& label = main ? *row.mainQuest->Owner().Child(0)->Get<engine::Label>()
                                           : static_cast<const engine::Widget&>(*row.timer);
        return std::vector{row.Get<engine::Picture>()->Depth(), marker.Depth(), row.name->Depth(), label.Depth()};
    };
    // Counting rows from 0, row n has its background at 2n + 1, marker and name at 2n + 2 and
    // label at 2n + 3. Row 1 thus gets 3, 4, 4 and 5, and its background shares depth 3 with the
    // label of row 0.
    EXPECT_THAT(depths(*rows[0]), testing::ElementsAre(1, 2, 2, 3));
    EXPECT_THAT(depths(*rows[1]), testing::ElementsAre(3, 4, 4, 5));
    EXPECT_THAT(depths(*rows[2]), testing::ElementsAre(5, 6, 6, 7));
    // A main quest shows its marker in place of the clock, and a reward quest's title is hidden.
    EXPECT_TRUE(rows[0]->mainQuest->Owner().IsActiveSelf() && !rows[0]->timer->Owner().IsActiveSelf());
    EXPECT_FALSE(rows[2]->Owner().IsActiveSelf());

    // The 3600 s have only just begun. Unlike the rows of the action panel, a title writes its
    // numbers without leading zeros.
    EXPECT_EQ(rows[1]->timer->Text(), "1:0:0");
}

TEST_F(WorldMishaps, AnActionRowShowsTheHighestLevelAndAtMostFourHeadsOfKnownMonsters) {
    LogIn();
    TapWhenReady("Map");
    const auto map = Await<MapUI>();
    Map().questDic.Clear();
    const auto quest = AddQuest(9301, static_cast<int>(QuestType::Branch), 10106);
    // Three fights, with an empty part between the last two that must be passed over. The levels
    // are 12, 30 and 8, so the row shows 30. The monsters run 101, 999, 102, 103, 101, 104, 105,
    // 106: the unknown 999 and the second 101 drop out, and after 101, 102, 103 and 104 the four
    // places are full.
    quest->progress.battleInfo = "12-1[101-1|999-1|102-1];30-2[103-1|101-1];;8-1[104-1|105-1|106-1]";
    TapAt(ScreenPositionOf("Site1"));
    // The quests that the server sends meanwhile are listed too.
    const auto row = [&map]() -> engine::Ref<ActionItem> {
        for (const auto& item : map->siteActionGrid->GetAllInChildren<ActionItem>()) {
            // A row may not have been given its quest yet, so that is asked before its id.
            if (item->_qInfo && item->_qInfo->questID == 9301) return item;
        }
        return nullptr;
    };
    WaitUntil("the quest's row", [&] { return static_cast<bool>(row()); });
    const auto item = row();
    EXPECT_EQ(item->_level->Text(), "LV30");
    // The quest was made without a duration, so there is no time to show.
    EXPECT_EQ(item->_time->Text(), "N/A");
    std::vector<std::string> heads;
    for (const auto& head : item->enemyHeadGrid->GetAllInChildren<EnemyHead>()) {
        heads.push_back(std::string(head->headIcon->TextureName()));
    }
    EXPECT_THAT(heads, testing::ElementsAre("SquareHead_101", "SquareHead_102", "SquareHead_103", "SquareHead_104"));
}

TEST_F(WorldMishaps, AQuestTabLightsTheRowSelectedLastAndDimsTheOneBefore) {
    LogIn();
    EnterDistrict();
    Tap("TopRight/Quests");
    const auto list = Await<QuestUI>();
    const auto rows = list->questGrid->GetAllInChildren<TaskItem>();
    ASSERT_GE(rows.size(), 2u);
    // Joins sprite and colour in one string, so that a failure shows both halves of a row's look
    // at once.
    const auto look = [](const TaskItem& row) {
        const bool white = row.taskName->GetColor() == engine::kWhite;
        return fmt::format("{} {}", row.Get<engine::Sprite>()->SpriteName(), white ? "white" : "black");
    };
    EXPECT_EQ(look(*rows[0]), "xuanzhong_yeqian white");
    EXPECT_EQ(look(*rows[1]), "weixuanzhong_yeqian black");
    // Tapping the row already selected makes it both the new row and the one before. It has to end
    // up lit, which depends on dimming before lighting.
    Tap(rows[0]->Owner());
    EXPECT_EQ(look(*rows[0]), "xuanzhong_yeqian white");
    Tap(rows[1]->Owner());
    EXPECT_EQ(look(*rows[0]), "weixuanzhong_yeqian black");
    EXPECT_EQ(look(*rows[1]), "xuanzhong_yeqian white");
    // The button has to take over the new sprite as its normal one too, besides the sprite that is
    // drawn now.
    EXPECT_EQ(rows[1]->Get<engine::Button>()->NormalSprite(), "xuanzhong_yeqian");
    EXPECT_EQ(list->currentSelectedQue, rows[1]->_info);
}

TEST_F(WorldMishaps, TheActionPanelListsEveryCycleQuestThatIsStillRunning) {
    LogIn();
    TapWhenReady("Map");
    const auto map = Await<MapUI>();
    const std::int64_t now = NowStamp();
    // Of the cycle quests, the first ended 40 s ago, the second begins in 30 s, and the third has
    // a duration that is no number. The last quest is of another type and has no time to run out.
    AddQuest(9101, static_cast<int>(QuestType::Cycle), 10102, "60", Nanoseconds(now - 100));
    AddQuest(9102, static_cast<int>(QuestType::Cycle), 10102, "60", Nanoseconds(now + 30));
    AddQuest(9103, static_cast<int>(QuestType::Cycle), 10102, "bad", "0");
    AddQuest(9104, static_cast<int>(QuestType::Branch), 10102);
    TapAt(ScreenPositionOf("Site1"));
    StepSeconds(1.1);
    std::vector<int> listed;
    engine::Ref<ActionItem> future;
    for (const auto& row : map->siteActionGrid->GetAllInChildren<ActionItem>()) {
        listed.push_back(row->_qInfo->questID);
        if (row->_qInfo->questID == 9102) future = row;
    }
    EXPECT_FALSE(Map().questDic.Contains(9101));
    // Only a superset, because quests from the server may be listed beside the made-up ones.
    EXPECT_THAT(listed, testing::IsSupersetOf({9102, 9104}));
    EXPECT_THAT(listed, testing::Not(testing::Contains(9103)));
    // One that begins later has its whole time left.
    ASSERT_TRUE(future);
    // A list that arrives meanwhile may rebuild the rows and empty this reference. The wait ends
    // then as well, and the text is checked only if the row is still there.
    WaitUntil("the first tick", [&] { return !future || !future->_time->Text().empty(); });
    if (future) {
        // The first tick takes one second off the duration of 60. The 30 s until the start are not
        // added, which would give 00:01:29.
        EXPECT_EQ(future->_time->Text(), "00:00:59");
    }

    // A lock already past counts down from nothing, and asks for the map again.
    const auto site = map->backGround->Find("Site2")->Get<SiteMoudle>();
    site->SetData(std::make_shared<SiteData>(SiteData{1, 102, SiteData::kLocked, now - 100, 0}));
    // Shown twice in a row, so that the second call meets a countdown that the first has already
    // set up.
    site->ShowItem();
    site->ShowItem();
    EXPECT_EQ(site->timeDownLabel->Text(), "00:00:00");
    EXPECT_TRUE(site->timeDown->IsActive());
}

TEST_F(WorldMishaps, ADistrictRowShowsItsLockAndStayAndMarksOnlyTheRowSelectedLast) {
    LogIn();
    TapWhenReady("Map");
    const auto map = Await<MapUI>();
    std::shared_ptr<DistrictInfo> locked;
    // Any locked district will do; this keeps the last one found. The check below stops the test
    // if the content has none.
    for (const auto& [id, info] : MapMgr::_infos()) {
        if (info->unlockedCondition != "0") locked = info;
    }
    ASSERT_TRUE(locked);
    const auto list = SpawnJson(R"({"name": "Districts", "layer": "UI"})", &map->Owner());
    // Builds a row with just the parts that `SiteItem` looks up by name, and fills it at once.
    // What `ShowItem` reads from the player has to be in place before this is called.
    const auto rowOf = [&](std::shared_ptr<DistrictInfo> info) {
        const auto row = SpawnJson(R"({"layer": "UI", "Picture": {"size": [160, 60]}, "TouchArea": {},
            "SiteItem": {"name": "Name", "rolePos": "Here"},
            "children": [{"name": "Name", "Label": {}}, {"name": "Here", "active": false}]})",
                                   list);
        const auto item = row->Get<SiteItem>();
        item->SetData(std::move(info));
        item->ShowItem();
        return item;
    };
    // A made-up stay in district 101, there only while the three rows are filled. It is taken away
    // again before the clicks, which should meet a player without a stay.
    auto stay = std::make_shared<PlayerStateInfo>();
    stay->DistrictID = "101";
    Player().playerStateInfo = stay;
    const auto harbour = rowOf(MapMgr::GetInfoById(101));
    const auto forest = rowOf(MapMgr::GetInfoById(102));
    const auto shut = rowOf(locked);
    Player().playerStateInfo = nullptr;
    EXPECT_EQ(harbour->name->Text(), MapMgr::GetInfoById(101)->name);
    EXPECT_EQ(harbour->texture->TextureName(), "yijiesuo_icon");
    EXPECT_EQ(shut->texture->TextureName(), "weijiesuo");
    EXPECT_FALSE(shut->Get<engine::TouchArea>()->IsEnabled());
    EXPECT_TRUE(harbour->Get<engine::TouchArea>()->IsEnabled());
    // The stay's own district shows where the player is.
    EXPECT_TRUE(harbour->rolePos->IsActiveSelf());
    EXPECT_FALSE(forest->rolePos->IsActiveSelf());

    forest->OnClick();
    EXPECT_EQ(Map().currentSiteId, 102);
    EXPECT_TRUE(map->isOpenAction);
    EXPECT_EQ(map->currentSelectSite.Get(), &forest->Owner());
    EXPECT_EQ(forest->texture->TextureName(), "yixuanzhong_icon");
    // Nothing is said to the forest's row here: marking one row has to reach the row marked before
    // it and give that its unlocked icon back.
    harbour->ShowSelect();
    EXPECT_EQ(harbour->texture->TextureName(), "yixuanzhong_icon");
    EXPECT_EQ(forest->texture->TextureName(), "yijiesuo_icon");
    harbour->HideSelect();
    EXPECT_EQ(harbour->texture->TextureName(), "yijiesuo_icon");
}

/// The share of the pixels of a screen's part, of those that `counted` takes from the first picture, that another
/// picture of the screen shows otherwise; `none` when it takes none. The part is given in screen pixels, which count
/// from the bottom.
double ShareChanged(const engine::Image& before, const engine::Image& after, const engine::Rect& part,
                    const std::function<bool(engine::Color)>& counted, double none) {
    // Both pictures must have the same size, as the bounds are taken from the first alone.
    int pixels = 0, changed = 0;
    // The part may reach beyond the screen, so it is cut to the picture before any pixel is read.
    // Fractions are dropped at both ends: from 10.6 to 20.4 the pixels 10 to 19 count.
    for (int y = std::max(0, static_cast<int>(part.y)); y < std::min(before.height, static_cast<int>(part.Max().y));
         ++y) {
        for (int x = std::max(0, static_cast<int>(part.x)); x < std::min(before.width, static_cast<int>(part.Max().x));
             ++x) {
            // Pictures count their rows from the top and the part from the bottom, so in a picture
            // 720 high y = 0 reads row 719.
            const engine::Color was = before.At(x, before.height - 1 - y), is = after.At(x, after.height - 1 - y);
            if (!counted(was)) continue;
            ++pixels;
            // The channel that changed most decides, and by more than a tenth: a grey going from
            // 0.5 to 0.58 counts as the same.
            if (std::max({std::abs(was.r - is.r), std::abs(was.g - is.g), std::abs(was.b - is.b)}) > 0.1f) ++changed;
        }
    }
    return pixels == 0 ? none : static_cast<double>(changed) / pixels;
}

/// Of the light strokes of a screen's part, its text and icons, the share that another picture no longer shows there.
double ShareOfStrokesLost(const engine::Image& before, const engine::Image& after, const engine::Rect& part) {
    // A part without light strokes counts as wholly lost. The callers want a small share, so a
    // rectangle that misses the text fails instead of passing.
    return ShareChanged(
        before, after, part, [](engine::Color c) { return (c.r + c.g + c.b) / 3 >= 0.6f; }, 1);
}

/// Of all the pixels of a screen's part, the share that another picture shows otherwise.
double ShareOfPixelsChanged(const engine::Image& before, const engine::Image& after, const engine::Rect& part) {
    // Here the callers want a large share, so a part without pixels counts as unchanged and fails
    // in the same way.
    return ShareChanged(
        before, after, part, [](engine::Color) { return true; }, 0);
}

TEST_F(WorldMishaps, EachDistrictsPanelMovesTheMapUnderTheScreensFrame) {
    LogIn();
    TapWhenReady("Map");
    Await<MapUI>();
    StepSeconds(0.5);
    // Taken before any panel opens: each later picture is compared with the map at rest.
    const engine::Image rest = Screenshot("world_map");
    const engine::Rect back = DrawnRectOf("Heading/Close"), title = DrawnRectOf("Heading/Title");
    // The harbour's panel moves the map down and the forest's moves it up over the heading: both leave the frame as
    // it was, drawn over the map, and the way back at hand.
    for (const char* site : {"Site1", "Site2"}) {
        TapAt(ScreenPositionOf(site));
        StepSeconds(1);
        const engine::Image open = Screenshot(fmt::format("world_map_{}", site));
        // An equal rectangle tells only where the button lies, not whether the map is drawn over
        // it. The strokes compared next tell that.
        EXPECT_EQ(DrawnRectOf("Heading/Close"), back) << site;
        EXPECT_LT(ShareOfStrokesLost(rest, open, back), 0.05) << site << ": the way back";
        EXPECT_LT(ShareOfStrokesLost(rest, open, title), 0.05) << site << ": the heading";
        EXPECT_TRUE(CanTap("Heading/Close")) << site;
        EXPECT_TRUE(ShowsText("世界地图")) << site;
        // The map has to be back at rest before the next district is tapped, as its place on the
        // screen is looked up anew.
        Tap("ActionPanel/Close");
        StepSeconds(1);
    }
    Tap("Heading/Close");
    WaitUntil("the hub", [] { return !Ui().FindWindow<MapUI>(); });
}

TEST_F(WorldMishaps, TheGrownMapRunsOnToTheEdgesOfAScreenWiderOrNarrowerThanTheView) {
    LogIn();
    TapWhenReady("Map");
    Await<MapUI>();
    // The bars beside the view: right of it on a wide screen, under it on a narrow one. At rest the map lies within
    // the view; grown under the harbour's panel it runs out into the bars, where it must be drawn as well.
    for (const auto& [width, height] : {std::pair(1680, 720), {960, 720}}) {
        Resize(width, height);
        StepSeconds(0.5);
        const engine::Image rest = Screenshot(fmt::format("world_map_{}x{}", width, height));
        const engine::Rect view = ScreenCamera()->PixelRect();
        // Compares the two shapes by cross-multiplying. With a view of 1280x720 on a screen of
        // 1680x720, 1209600 > 921600 puts the bar on the right. With a view of 960x540 on 960x720,
        // 518400 < 691200 puts it underneath.
        const engine::Rect bar = width * view.height > height * view.width
                                     ? engine::Rect::Between({view.Max().x, 0}, {width, height})
                                     : engine::Rect::Between({0, 0}, {width, view.y});
        // Without a bar there would be nothing to look at, and the rest would prove nothing.
        ASSERT_GT(bar.width * bar.height, 0) << width << "x" << height;
        TapAt(ScreenPositionOf("Site1"));
        StepSeconds(1);
        const engine::Image open = Screenshot(fmt::format("world_map_Site1_{}x{}", width, height));
        // Only the part of the bar that the map covers can change. Counting the rest would lower
        // the share for no fault of the drawing.
        const engine::Rect shown = engine::Intersection(bar, DrawnRectOf("Map"));
        ASSERT_GT(shown.width * shown.height, 0) << "the grown map reaches the bar on " << width << "x" << height;
        // Most of it: the picture's rounded corners are clear.
        EXPECT_GT(ShareOfPixelsChanged(rest, open, shown), 0.6)
            << "the map is cut at the view on " << width << "x" << height;
        Tap("ActionPanel/Close");
        StepSeconds(1);
    }
}

TEST_F(WorldMishaps, ATapOnTheGroundWalksThereAndADragMovesTheCamera) {
    LogIn();
    EnterDistrict();
    const auto camera = engine::FindObject("m_CityCamera");
    const auto lens = camera->Get<engine::Camera>();
    // The camera starts over the avatar, 4 in front of the scene.
    EXPECT_FLOAT_EQ(camera->Position().x, Avatar()->Position().x);
    EXPECT_FLOAT_EQ(camera->Position().z, -4);
    // Both ways round the square to point 4 are 6.5 long: the one through point 2, found first, is the one sent.
    const engine::Vec3 square = engine::FindObject("NodeRoad")->Child(3)->Position();
    // The point belongs to the district, so its pixels come from the district's camera and not
    // from the interface's.
    TapAt(engine::Vec2(lens->WorldToScreen(square)));
    WaitUntil("the avatar to arrive", [&] { return glm::distance(Avatar()->Position(), square) < 0.05f; });
    EXPECT_TRUE(Logged(R"("route":["10102","10104"])"));
    EXPECT_EQ(Player().playerStateInfo->Native, "10104");
    // Each building keeps a see-through circle about the avatar's place on the screen.
    Step(1);
    const engine::Material& wall = engine::FindObject("Builds")->Child(0)->Get<engine::MeshRenderer>()->GetMaterial();
    EXPECT_EQ(wall.GetShader().name, "Custom/MapBuilding");
    const engine::Vec3 avatar = lens->WorldToScreen(Avatar()->Position());
    // The circle's centre is in screen pixels, the same space that `WorldToScreen` gives, so half
    // a pixel is allowed for.
    EXPECT_NEAR(wall.GetVector("_circlePos").x, avatar.x, 0.5f);
    EXPECT_NEAR(wall.GetVector("_circlePos").y, avatar.y, 0.5f);
    EXPECT_EQ(wall.GetFloat("_circleRadius"), 400);

    const engine::Vec3 before = camera->Position();
    const engine::Vec2 from(400, 300);
    Drag(from, from + engine::Vec2(200, 0));
    // It moves against the finger, and by no tap.
    EXPECT_LT(camera->Position().x, before.x);
    EXPECT_EQ(Player().playerStateInfo->Native, "10104");
    Look("district_dragged");
}

TEST_F(WorldMishaps, AWalkToAnyQuestPointEndsWithTheAvatarWellInsideThePicture) {
    // The camera starts over the avatar and does not follow it: the district is framed so that from its first point
    // every other lies well inside the picture, at every shape of screen.
    constexpr float kFrame = 0.9f;
    LogIn();
    EnterDistrict();
    const auto lens = engine::FindObject("m_CityCamera")->Get<engine::Camera>();
    const engine::Vec3 start = lens->Owner().Position();
    const auto nodes = engine::FindObject("NodeRoad");
    const auto role = Avatar()->Get<Role>();
    // Out to the far corners and back.
    for (const int point : {3, 8, 6, 7, 2, 1}) {
        const engine::Vec3 target = nodes->Child(point - 1)->Position();
        // Plans the way from where the avatar stands and then sends it, without a tap, so the test
        // does not depend on the point being free to touch.
        role->StartFind(Avatar()->Position(), target);
        engine::FindComponent<PlayerRole>()->SendWalk();
        WaitUntil("the avatar to arrive", [&] { return glm::distance(Avatar()->Position(), target) < 0.05f; });
        // Checked after each walk: the frame measured below means something only while the camera
        // stays where it started.
        EXPECT_EQ(lens->Owner().Position(), start);
        for (const auto& [width, height] : {std::pair(1024, 768), {1280, 720}, {2520, 1080}}) {
            Resize(width, height);
            Step();
            // Starts empty, so that the first model's rectangle is taken as it is. Joined to a
            // rectangle of zeros it would stretch to the screen's corner.
            std::optional<engine::Rect> figure;
            for (const auto& model : Avatar()->GetAllInChildren<engine::MeshRenderer>()) {
                const engine::Rect drawn = engine::View(*lens).PixelsOf(model->DrawnBounds());
                figure = figure ? engine::Union(*figure, drawn) : drawn;
            }
            ASSERT_TRUE(figure);
            // Its distance from the middle of the picture, as a share of the half of it on that side.
            const engine::Rect picture = lens->PixelRect();
            // Two opposite corners hold the least and the greatest of both coordinates, so the
            // other two can add nothing.
            for (const engine::Vec2& corner : {figure->Min(), figure->Max()}) {
                // From -1 at one edge to 1 at the other. In a picture 1280 wide that starts at 0,
                // a corner at 1200 lies (1200 - 640) / 640 = 0.875 from the middle, inside the
                // limit of 0.9.
                const engine::Vec2 off = (corner - picture.Center()) / (picture.Size() / 2.0f);
                EXPECT_LE(std::abs(off.x), kFrame) << "across, at point " << point << " on " << width << "x" << height;
                EXPECT_LE(std::abs(off.y), kFrame) << "up, at point " << point << " on " << width << "x" << height;
            }
        }
    }
}

TEST_F(WorldMishaps, TitlesOfPointsNearAnEdgeKeepInsideTheScreen) {
    LogIn();
    const auto district = EnterDistrict();
    const auto camera = engine::FindObject("m_CityCamera");
    const auto lens = camera->Get<engine::Camera>();
    const engine::Vec3 start = camera->Position();
    for (const auto& [width, height] : {std::pair(1024, 768), {1280, 720}, {1680, 720}}) {
        Resize(width, height);
        Step();
        const engine::Rect screen = ScreenCamera()->PixelRect();
        // Shifts the camera in 21 steps of one unit, ten to each side of its start, so that points
        // come close to both side edges and pass beyond them.
        for (int across = -10; across <= 10; ++across) {
            camera->SetPosition(start + engine::Vec3(static_cast<float>(across), 0, 0));
            // The titles are placed in a frame, so they follow the moved camera only after this.
            Step();
            for (const auto& [model, title] : district->msgUI->Get<SiteMsgUI>()->pointInfo) {
                // Only a point that is itself in view needs its title on the screen.
                if (!screen.Contains(engine::Vec2(lens->WorldToScreen(model->Position())))) continue;
                const engine::Rect drawn = DrawnRectOf(title);
                // A hundredth of a pixel, for titles that lie exactly on the edge.
                constexpr float kRounding = 0.01f;
                EXPECT_TRUE(drawn.x > screen.x - kRounding && drawn.y > screen.y - kRounding &&
                            drawn.Max().x < screen.Max().x + kRounding && drawn.Max().y < screen.Max().y + kRounding)
                    << title->Get<QuestItem>()->name->Text() << " at " << width << " across " << across;
            }
        }
    }
}

TEST_F(WorldMishaps, ADragMovesTheCameraByTheMousesAxesOrByTheFirstFingersMovement) {
    LogIn();
    EnterDistrict();
    const auto camera = engine::FindObject("m_CityCamera");
    const auto speed = camera->Get<CameraFollow>()->cameraMoveSpeed;
    constexpr float kPixels = 100;
    const struct {
        bool touch;
        float perPixelAndSecond;  // without the speed
    } cases[] = {
        {false, 0.1f * 1.2f},  // the axis is a tenth of the pixels
        {true, 0.08f},
    };
    for (const auto& drag : cases) {
        const engine::Vec2 from(400, 300);
        using Kind = engine::Input::PointerEvent::Kind;
        // Each event gets a frame of its own, so that pressing, moving and lifting are seen one
        // after the other.
        const auto post = [&](Kind kind, engine::Vec2 at) {
            engine::Shared<engine::Input>().Post(
                engine::Input::PointerEvent{kind, at, engine::Pointer::kPrimary, drag.touch});
            Step();
        };
        post(Kind::Down, from);
        // Read after the press has had its frame, so that the difference below comes from the
        // movement alone.
        const float before = camera->Position().x;
        post(Kind::Move, from + engine::Vec2(kPixels, 0));
        // The time is that of the frame just stepped, so it has to be read before the next one.
        // With a speed of 1 and a frame of 1/60 s, 100 pixels give 0.2 by mouse and about 0.133 by
        // touch.
        const float expected = kPixels * drag.perPixelAndSecond * speed * engine::Time().Delta();
        EXPECT_NEAR(before - camera->Position().x, expected, 1e-5f) << "touch " << drag.touch;
        post(Kind::Up, from + engine::Vec2(kPixels, 0));
    }

    // A second finger goes on with the drag once the first is lifted, and the drag ends with the last finger.
    using Kind = engine::Input::PointerEvent::Kind;
    const auto finger = [&](Kind kind, int id, engine::Vec2 at) {
        engine::Shared<engine::Input>().Post(engine::Input::PointerEvent{kind, at, id, true});
        Step();
    };
    const engine::Vec2 first(400, 300), second(500, 300);
    finger(Kind::Down, engine::Pointer::kPrimary, first);
    finger(Kind::Down, 1, second);
    finger(Kind::Up, engine::Pointer::kPrimary, first);
    float before = camera->Position().x;
    finger(Kind::Move, 1, second + engine::Vec2(kPixels, 0));
    // Only the second finger's own 100 pixels count. Measured from where the first finger was, at
    // 400, the same move to 600 would count as 200.
    EXPECT_NEAR(before - camera->Position().x, kPixels * 0.08f * speed * engine::Time().Delta(), 1e-5f);
    finger(Kind::Up, 1, second + engine::Vec2(kPixels, 0));
    // Taken anew after the last finger is up, as the mouse's movement must add nothing to it.
    before = camera->Position().x;
    engine::Shared<engine::Input>().Post(engine::Input::PointerEvent{Kind::Move, first + engine::Vec2(kPixels, 0)});
    Step();
    EXPECT_EQ(camera->Position().x, before) << "the mouse moved after the drag had ended";
}

TEST_F(WorldMishaps, PanelsFollowTheObjectsThatAskForThem) {
    LogIn();
    EnterDistrict();
    const auto holder = SpawnJson(R"({"name": "Info", "MapPlayerInfo": {}})");
    const auto panels = SpawnJson(R"({"name": "Panels", "layer": "UI", "MessagePanel": {"MessageBox": "Template"},
        "children": [{"name": "Template", "active": false, "Sprite": {"sprite": "plate", "size": [120, 40]}}]})",
                                  &Ui().uiRoot->Owner());
    const auto info = holder->Get<MapPlayerInfo>();
    ASSERT_EQ(MapPlayerInfo::Instance(), info);
    const auto target = engine::FindObject("NodeRoad")->Child(3);
    // Asking twice for the same object must give one panel: the two children counted below are the
    // template and that panel.
    info->ShowPanel(*target);
    info->ShowPanel(*target);
    // Panels are made as frames run, not within the call, so each count waits for a few of them.
    StepSeconds(0.1);
    ASSERT_EQ(panels->ChildCount(), 2);
    const auto panel = panels->Child(1);
    EXPECT_TRUE(panel->IsActive());
    // Hiding takes the object off the list, but its panel stays; with another object listed, it is listed again.
    info->HidenPanel(*target);
    StepSeconds(0.1);
    EXPECT_EQ(panels->ChildCount(), 2);
    info->ShowPanel(*engine::FindObject("NodeRoad")->Child(4));
    StepSeconds(0.1);
    // The template, the panel that was kept, and one more.
    EXPECT_EQ(panels->ChildCount(), 3);
    EXPECT_EQ(info->GetDic().size(), 2u);

    // A position saved twice is held once, so a single delete empties the list.
    info->SaveTaskPos({1, 2, 3});
    info->SaveTaskPos({1, 2, 3});
    EXPECT_EQ(info->TaskPositions().size(), 1u);
    info->DeleteTaskPos({1, 2, 3});
    EXPECT_TRUE(info->TaskPositions().empty());
}

TEST_F(WorldMishaps, GivingUpInTheBattleSettingsReportsALoss) {
    LogIn();
    EnterDistrict();
    WalkTo(kSweaters);
    StartItsBattle(kSweaters);
    StepSeconds(3);
    TapWhenReady("Progress/Settings");
    TapWhenReady("Box/GiveUp");
    const auto settlement = Await<SettleUI>();
    EXPECT_EQ(settlement->coinLabel->Text(), "0");
    // The label shows only what the player sees. The log shows that the loss was reported too.
    EXPECT_TRUE(Logged("\"win\":0"));
    Tap("Frame/Back");
    Await<SiteMapUI>();
    EXPECT_TRUE(Map().questDic.Contains(kSweaters));
}

TEST_F(WorldMishaps, DraggingASlotOntoAnotherSwapsThemAndConfirmingSendsThePage) {
    LogIn();
    EnterDistrict();
    const auto team = Ui().CreateWindow<TeamUI>(TeamUI::kTemplate);
    Step(3);
    const auto slots = team->Slots(0);
    // The heroes are noted before the drag, as afterwards the slots hold them the other way round.
    const auto first = slots[0]->Get<TeamRoleItem>()->_info, third = slots[2]->Get<TeamRoleItem>()->_info;
    ASSERT_TRUE(first && third);
    // Moving slots is a mode of its own. Outside it, a sideways drag that starts on a slot turns
    // the page.
    Tap("Team/ChangePos");
    EXPECT_TRUE(team->isChangePos && team->mask->IsActive());
    const engine::Vec2 from = ScreenPositionOf(slots[0]), to = ScreenPositionOf(slots[2]);
    Drag(from, to);
    Step(2);
    // The slots are asked for again, since the swap may have changed which object stands in which
    // place.
    const auto now = team->Slots(0);
    EXPECT_EQ(now[0]->Get<TeamRoleItem>()->_info, third);
    EXPECT_EQ(now[2]->Get<TeamRoleItem>()->_info, first);
    Look("quest_team_moving");
    Tap("Team/SurePos");
    EXPECT_FALSE(team->isChangePos);
    // Confirming gathers the whole page, all four slots in their new order, so the hero dragged
    // from the third slot now comes first.
    ASSERT_EQ(team->infolist.size(), 4u);
    EXPECT_EQ(team->infolist[0].charaId, std::to_string(third->charaid));
}

TEST_F(WorldMishaps, ASwipeOfMoreThanItsShareTurnsThePageAndNoFurtherThanTheEnds) {
    LogIn();
    EnterDistrict();
    const auto team = Ui().CreateWindow<TeamUI>(TeamUI::kTemplate);
    Step(3);
    const engine::Vec2 slot = ScreenPositionOf(team->Slots(0)[1]);
    // Nothing lies before the first page, so a swipe to the right leaves it at 0.
    Drag(slot, slot + engine::Vec2(60, 0));
    StepSeconds(1);
    EXPECT_EQ(team->show, 0);
    Drag(slot, slot - engine::Vec2(300, 0));
    StepSeconds(1);
    EXPECT_EQ(team->show, 1);
    // The second page is reached by moving the whole queue one page's width to the left. The
    // margin of 5 allows for a movement that has not quite come to rest.
    EXPECT_NEAR(team->armyQueue->Owner().LocalPosition().x, -team->translateX, 5);
    // Towards the first page, which does exist, but too short to turn to it: the page has to
    // spring back.
    Drag(slot, slot + engine::Vec2(40, 0));
    StepSeconds(1);
    EXPECT_EQ(team->show, 1);
}

/// The share of pixels in which two pictures of one screen differ.
double ShareThatDiffers(const engine::Image& a, const engine::Image& b) {
    // Pictures of different sizes count as wholly different, which also keeps the loops from
    // reading beyond the smaller one.
    if (a.width != b.width || a.height != b.height) return 1;
    int differing = 0;
    for (int y = 0; y < a.height; ++y) {
        for (int x = 0; x < a.width; ++x) {
            const engine::Color p = a.At(x, y), q = b.At(x, y);
            // Stricter than `ShareChanged`: a channel may differ by no more than 0.05.
            if (std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) > 0.05f) ++differing;
        }
    }
    return static_cast<double>(differing) / (a.width * a.height);
}

TEST_F(WorldMishaps, WOnTheStoryMenuLeavesNothingOfTheStoryInTheHubOrTheTown) {
    OpenStoryMenu();
    StepSeconds(1);
    const std::vector<std::string> menuTexts = VisibleTexts();
    // Makes sure that the list really holds the menu's texts. With an empty list the search for
    // leftovers would pass without looking for anything. The "?" lets a missing string fail here.
    ASSERT_THAT(menuTexts, testing::Contains(StringIDTable::GetUIString("UI_新游戏").value_or("?")));

    PressKey(engine::Key::W);
    WaitForPeer("the hub", [] { return Ui().FindWindow<MainUI>() && !Ui().inLoading(); });
    Step(2);
    // Looks in three ways: for open windows of the story, for the menu's component, and for the
    // texts themselves, which would give away a leftover that belongs to neither.
    const auto noStoryLeft = [this, &menuTexts](std::string_view where) {
        EXPECT_THAT(Ui().FindWindows<StoryWindow>(), testing::IsEmpty()) << where;
        EXPECT_THAT(engine::FindComponents<TorviLoginUI>(), testing::IsEmpty()) << where;
        for (const std::string& text : menuTexts) EXPECT_FALSE(ShowsText(text)) << where << ": " << text;
    };
    noStoryLeft("the hub");
    Screenshot("hub_from_story_menu");

    EnterDistrict();
    noStoryLeft("the district");
    // Without the district's own window, what is drawn is the town alone.
    const auto district = Ui().FindWindow<SiteMapUI>();
    district->Owner().SetActive(false);
    // Taken with the rest of the interface still on. The next picture is taken with all of it off,
    // so whatever differs was drawn by something other than the district's window.
    const engine::Image withoutDistrictWindow = Screenshot("district_from_story_menu_bare");
    Ui().uiRoot->Owner().SetActive(false);
    const engine::Image town = Screenshot("district_from_story_menu_town");
    // A hundredth of the pixels is allowed, for what moves in the town between the two pictures.
    EXPECT_LT(ShareThatDiffers(withoutDistrictWindow, town), 0.01);
    Ui().uiRoot->Owner().SetActive(true);
    district->Owner().SetActive(true);
    Look("district_from_story_menu");
}

TEST_F(WorldMishaps, WWhileAStoryBattleLoadsLeavesTheOnlineModeClosed) {
    OpenStoryMenu();
    support::StoryDriver::StoreGame(1);
    EnterCurrentStage(Ui().FindWindow<TorviLoginUI>());
    // The key has to come while the load is under way. Before it, W would open the online mode as
    // in the test above.
    WaitUntil("the battle's load", [] { return SceneSystem::Instance()->isLoading(); });
    PressKey(engine::Key::W);
    WaitUntil("the battle",
              [] { return engine::FindComponent<BattleGround>() && !SceneSystem::Instance()->isLoading(); });
    // The battle being there is not enough: a login begun by the key would need some time to bring
    // up the hub.
    StepSeconds(3);
    EXPECT_EQ(Network::LoginMsg::stage(), Network::LoginMsg::Stage::Offline);
    EXPECT_FALSE(Ui().FindWindow<MainUI>());
    Screenshot("battle_after_w_while_loading");
}

TEST_F(WorldMishaps, AStoryBattleBegunWhileTheOnlineModeOpensNeverLoads) {
    OpenStoryMenu();
    support::StoryDriver::StoreGame(1);
    PressKey(engine::Key::W);
    // Read straight after the key, with no wait: the battle must be asked for while the login is
    // still running, or the test would miss the case it is about.
    ASSERT_EQ(Network::LoginMsg::stage(), Network::LoginMsg::Stage::Running);
    EnterCurrentStage(Ui().FindWindow<TorviLoginUI>());
    WaitForPeer("the hub", [] { return Ui().FindWindow<MainUI>() && !Ui().inLoading(); });
    // Gives a battle that was only put off the time to start loading after the hub has opened.
    StepSeconds(3);
    EXPECT_FALSE(SceneSystem::Instance()->isLoading());
    EXPECT_FALSE(engine::FindComponent<BattleGround>());
    EXPECT_TRUE(Ui().FindWindow<MainUI>());
}

}  // namespace
}  // namespace torvi
