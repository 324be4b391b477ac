#include "battle/field/battle_ground.h"
#include "engine/platform/preferences.h"
#include "engine/ui/label.h"
#include "seen_through.h"
#include "story/windows/talk_ui.h"
#include "support/battle_bot.h"
#include "world/map_site_info.h"
#include "world/map_ui.h"
#include "world/player_role.h"
#include "world/quest_rows.h"
#include "world/quest_ui.h"
#include "world/settle_ui.h"
#include "world/site_map_ui.h"
#include "world/team_ui.h"
#include "world_fixture.h"

namespace torvi {
namespace {

constexpr int kStreetLamp = 1001, kSweaters = 2001;

using WorldJourney = WorldTest;

TEST_F(WorldJourney, WalksTheRoadsThroughEachKindOfStepAndLeaves) {
    LogIn();
    const std::string save = StorySave();
    const auto district = EnterDistrict();
    EXPECT_EQ(district->siteName->Text(), "灯港旧城");
    Look("district");

    // A walk-in step: walking in is the step.
    ASSERT_EQ(StepOf(kStreetLamp), kWalkInStep);
    Tap(Title(kStreetLamp));
    WaitForPeer("the step to be reported", [] { return StepOf(kStreetLamp) == kTalkStep; });
    WaitUntil("the avatar to stop", [this] { return Avatar()->Get<Role>()->startSpeed == 0; });
    Step(5);
    EXPECT_EQ(Player().playerStateInfo->Native, "10102");
    // The point it has left shows nothing, and walking in again reports nothing.
    const auto left = engine::FindObject("NodeRoad")->Child(1);
    EXPECT_FALSE(left->Get<MapSiteInfo>()->_info);
    EXPECT_FALSE(left->Find("moudle")->IsActive());
    Look("district_walked");

    // A talk step: the talk is the step.
    WalkTo(kStreetLamp);
    Tap(Title(kStreetLamp));
    const auto talk = Await<TalkUI>();
    Look("district_talk");
    ReadTheTalk(kStreetLamp, kBattleStep);
    EXPECT_FALSE(talk);

    // A battle step: the details, the team, the fight, the settlement, and back.
    WalkTo(kStreetLamp);
    // Its point lies behind the house on the right, whose eave hides the avatar's body though not its feet: the house
    // lets it be seen, and no other does.
    EXPECT_THAT(SeenThrough(*engine::FindObject("m_CityCamera")->Get<engine::Camera>()),
                testing::ElementsAre("House1"));
    Look("district_behind_house");
    Tap(Title(kStreetLamp));
    const auto details = Await<QuestContentUI>();
    EXPECT_EQ(details->questName->Text(), "熄了一盏的街灯");
    EXPECT_EQ(details->enemyHeadGrid->ChildCount(), 3);
    EXPECT_EQ(details->rewardGrid->ChildCount(), 4);
    Look("quest_details");
    Tap("Frame/Fight");
    const auto team = Await<TeamUI>();
    Look("quest_team");
    Tap("Team/Save");
    WaitForPeer("the team to be saved", [&] { return team->startFightBtn->IsActive(); });
    Step(2);
    Tap("Team/Fight");
    WaitUntil(
        "the battle", [] { return static_cast<bool>(engine::FindComponent<BattleGround>()); }, 1200);
    EXPECT_FALSE(Ui().FindWindow<SiteMapUI>());
    EXPECT_TRUE(support::BattleBot(*this, support::kExpert).FightUntilDecided().won);
    const auto settlement = Await<SettleUI>();
    Look("quest_settlement");
    EXPECT_NE(settlement->coinLabel->Text(), "0");
    // The quest's reward is the player's at once, as the warehouse will show it.
    EXPECT_EQ(Player().norItemDic.At(301)->count, ServerState()["items"]["301"].ToInt());
    Tap("Frame/Back");
    Await<SiteMapUI>();
    StepSeconds(1.5);
    EXPECT_FALSE(Map().questDic.Contains(kStreetLamp));
    EXPECT_FALSE(engine::FindComponent<BattleGround>());
    Look("district_after_battle");

    // The quest list: rewards, and giving a quest up.
    Tap("TopRight/Quests");
    const auto list = Await<QuestUI>();
    StepSeconds(1.2);
    Look("quest_list");
    const auto rows = list->questGrid->GetAllInChildren<TaskItem>();
    ASSERT_GE(rows.size(), 2u);
    const int abandoned = rows[1]->_info->questID;
    Tap(rows[1]);
    EXPECT_EQ(list->currentSelectedQue->questID, abandoned);
    Tap("GiveUp");
    Await<GiveUpQuestMsgBox>();
    Look("quest_give_up");
    Tap("Frame/Ok");
    WaitForPeer("the quest to be given up", [&] { return !Map().questDic.Contains(abandoned); });
    Step(3);
    Tap("Frame/Close");
    EXPECT_FALSE(list);

    // Leaving: the hub and the world map.
    Tap("TopLeft/Back");
    Await<SureBackMsgBox>();
    Look("district_leave");
    Tap("Frame/Ok");
    WaitUntil(
        "the world map", [] { return Ui().FindWindow<MapUI>() && !Ui().FindWindow<SiteMapUI>(); }, 1200);
    EXPECT_FALSE(Player().playerStateInfo);
    Step(5);
    TapWhenReady("Heading/Close");
    WaitUntil("the hub", [] {
        const auto hub = engine::FindObject("MainUI");
        return hub && hub->IsActive() && !Ui().FindWindow<MapUI>();
    });
    EXPECT_EQ(StorySave(), save);
}

TEST_F(WorldJourney, TheWindowsHoldFromFourByThreeToTwentyOneByNine) {
    LogIn();
    const auto district = EnterDistrict();
    for (const auto& [width, height] : {std::pair(1440, 1080), std::pair(2520, 1080)}) {
        Resize(width, height);
        Step(3);
        const std::string size = std::to_string(width);
        Look("district_" + size);
        Tap("TopRight/Quests");
        Await<QuestUI>();
        Look("quest_list_" + size);
        Tap("Frame/Close");
        const auto team = Ui().CreateWindow<TeamUI>(TeamUI::kTemplate);
        Step(3);
        Look("quest_team_" + size);
        Tap("Team/Heading/Close");
        EXPECT_FALSE(team);
    }
    EXPECT_TRUE(district);
}

}  // namespace
}  // namespace torvi
