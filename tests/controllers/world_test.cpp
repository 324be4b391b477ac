/*
 * Plays server replies to a logged-in client and checks the stay in a district, the map, the
 * quests and the battle set-up that result. Most tests push a reply with Grant or Refuse, then
 * look at the controllers' state and at the requests the client sent in return. Sent and Next
 * consume those requests, so each check covers what came since the one before. The controllers are
 * singletons that the tests also write to directly, to set up a stay or a quest point without a
 * server message.
 */
#include "battle/field/battle_ground.h"
#include "controllers/features/phone_msg_controller.h"
#include "controllers/map/energy_gauge.h"
#include "controllers/wire_fixture.h"
#include "engine/core/text.h"
#include "framework/timers/timer_manager.h"
#include "world/map_site_info.h"
#include "world/player_role.h"

namespace torvi {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::IsEmpty;

// Site 101 has bare numbers and site 201 quoted ones. 6000000000 doesn't fit in 32 bits, so a lock
// time cut short would show.
constexpr std::string_view kMapState = R"({"mapstate":{
    "1":{"101":{"DistrictStatus":3,"LockedDistrictTime":0,"LockedDuration":0}},
    "2":{"201":{"DistrictStatus":"1","LockedDistrictTime":"6000000000","LockedDuration":45}}}})";

// ENEMY is a placeholder that Battle() fills in three times. An enemy key holds the wave and then
// the team type: "1_2" is wave 1 of team type 2.
constexpr std::string_view kBattle = R"({"battle":{"scene":"Harbour","stageid":"9","characters":[
    {"Roleid":77,"TeamIndex":1,"ID":1010,"Level":2,"Atk":3,"Def":4,"Hp":5,"CritLevel":6,"Commands":["A1",7],"CommandTimes":8,
     "ElementDef":"0_1","PassiveSkill":9,"Injury":10,"CritRate":11,"CritPower":12,"BaseSP":13,"MaxSP":14,
     "ActiveSkill":{"BattleCommond":1,"DamageElement":"2","ExtraDamage":3,"DMGRateBoost":4,"DMGRateBoostType":5,
                    "BaseDamage":6,"BaseDMGRate":7.5,"ExtraEffect":"8"}}],
    "enemies":{"2_1":[ENEMY],"1_2":[ENEMY,ENEMY]}}})";
constexpr std::string_view kEnemy = R"({"ID":101,"Level":2,"Atk":3,"Def":4,"Hp":5,"CritLevel":6,"Commands":[1011],
    "PassiveSkill":7,"CritRate":8,"CritPower":9,"ElementDef":[0,1]})";

// `row` is the id in the quest table, while the quest's own id is the key that the caller puts in
// front. The default start time has 19 digits, more than a double can hold exactly, and is
// expected back digit for digit.
std::string Quest(int row, int step, std::string_view start = "1710043200000000000") {
    return fmt::format(
        R"({{"MoudleID":{},"StartTime":{},"OrignalDuration":60,"Progress":{{"DistrictStartPoint":2,"MapID":1,
        "DistrictID":"101","StepID":{},"StepType":103,"StepContent":"go","BattleInfo":"","Display":1}}}})",
        row, start, step);
}

class WorldTest : public WireTest {
protected:
    void SetUp() override {
        WireTest::SetUp();
        LogIn();
        // Quest 70 is a main quest and 71 a reward quest. Quest 72 names row 999, which the table
        // lacks, so it is dropped and the tests start with 70 and 71.
        Grant(951,
              fmt::format(R"({{"1":{{"70":{}}},"4":{{"71":{},"72":{}}}}})", Quest(1, 3), Quest(4, 1), Quest(999, 1)));
    }

    static std::int64_t Now() { return TimerManager::GetTimeStamp(engine::DateTime::Now()); }
    // Sets a stay without any message, so no requests are triggered by entering. Both values are
    // in seconds: entering 7 seconds ago for 10 leaves 3.
    static void Stay(std::int64_t enterTime, int duration) {
        const auto stay = std::make_shared<PlayerStateInfo>();
        stay->DistrictID = "101";
        stay->EnterTime = enterTime;
        stay->durateion = duration;
        Player().SetPlayerStateInfo(stay);
    }

    /// A component that can be found, and whose hooks never run.
    template <class T>
    static engine::Ref<T> Dormant() {
        const engine::Ref<engine::Object> object = engine::Object::Create();
        object->AppendComponent(engine::ClassOf<T>());
        return object->Get<T>();
    }
    // The quest has to be held already. The point shares the held quest, and a 953 reply takes its
    // quest from this point when it sets up a battle.
    static void StandInQuestPoint(int quest) {
        const engine::Ref<MapSiteInfo> point = Dormant<MapSiteInfo>();
        point->_info = World().questDic.At(quest);
        World().SetCurrentSiteObj(&point->Owner());
    }
    static std::string Battle() { return engine::ReplaceAll(kBattle, "ENEMY", kEnemy); }
};

TEST_F(WorldTest, AStayCountsDownAndThenAsksToLeaveOnce) {
    Stay(Now() - 7, 10);
    // Each step is a little over a second, so one tick falls in each and the four together (4.2 s)
    // don't reach a fifth. Zero is still part of the stay; the request to leave goes out on the
    // tick after it.
    for (const int left : {3, 2, 1, 0}) {
        EXPECT_EQ(Player().remainTime(), left);
        EXPECT_FALSE(Logged("发送撤离区域"));
        StepSeconds(1.05);
    }
    EXPECT_EQ(Player().remainTime(), -1);
    // More time passes at -1, and there is still a single 904.
    StepSeconds(3);
    EXPECT_THAT(Sent(), ElementsAre(904));

    // The remaining time is held at 0 when the end has passed. The smallest 64-bit value checks
    // that the subtraction doesn't wrap round into a long stay.
    for (const std::int64_t enterTime : {Now() - 1, Now() - 500, std::numeric_limits<std::int64_t>::min()}) {
        Stay(enterTime, 0);
        EXPECT_EQ(Player().remainTime(), 0);
        StepSeconds(1.1);
        EXPECT_THAT(Sent(), ElementsAre(904)) << "a stay that has run out already";
    }
}

TEST_F(WorldTest, OnlyTheLatestStayCounts) {
    Stay(Now(), 2);
    Stay(Now(), 100);
    // Five ticks off the second stay leave 95. Had the first one gone on counting, it would have
    // run out by now and sent a 904.
    StepSeconds(5.5);
    EXPECT_EQ(Player().remainTime(), 95);
    Player().SetPlayerStateInfo(nullptr);
    StepSeconds(100);
    // Without a stay the countdown takes one last tick, from 95 to 94, and stops there, however
    // long the wait.
    EXPECT_EQ(Player().remainTime(), 94);
    EXPECT_THAT(Sent(), IsEmpty());
}

TEST_F(WorldTest, TheMapOpensUnlessThePlayerIsInADistrictByNow) {
    // The player's avatar counts as being in a district, so the reply updates the sites but opens
    // no map.
    const engine::Ref<PlayerRole> avatar = Dormant<PlayerRole>();
    World().nativeValue = 250;
    Grant(901, kMapState);
    EXPECT_EQ(CountOpen("MapUI"), 0);
    EXPECT_THAT(*World().siteDataList.At(201), FieldsAre(2, 201, 1, 6000000000, 45));
    EXPECT_EQ(Next(), (WireMessage{950, R"({"questtype":[{"type":"3"}]})"}));
    EXPECT_EQ(World().nativeValue, 0);

    // Site 103 has no members and makes the whole reply fail. Site 102 is sound but isn't taken
    // over either: the list is replaced as a whole or not at all.
    Grant(901, R"({"mapstate":{"1":{"102":{"DistrictStatus":1,"LockedDistrictTime":0,"LockedDuration":0},"103":{}}}})");
    EXPECT_TRUE(TakeError("message 901"));
    EXPECT_THAT(World().siteDataList.Keys(), ElementsAre(101, 201));

    avatar->Owner().DestroyNow();
    // A stay that runs out during a quest battle is left on the server, which then sends the map.
    const engine::Ref<BattleGround> battle = Dormant<BattleGround>();
    Grant(905, R"({"districtstate":{"DistrictStatus":2,"LockedDistrictTime":0,"LockedDuration":0}})");
    Grant(901, R"({"mapstate":{}})");
    EXPECT_EQ(CountOpen("MapUI"), 0);

    battle->Owner().DestroyNow();
    // With avatar and battle both gone the map opens, and an empty state clears the sites.
    Grant(901, R"({"mapstate":{}})");
    EXPECT_TRUE(CountOpen("MapUI") == 1 && World().siteDataList.IsEmpty());
}

TEST_F(WorldTest, EnteringWalkingAndLeaving) {
    const std::string walked = R"({"coordinate":{"Native":12,"Energy":"900"},"energy":100})";
    // Walking before any stay must not create one. The stay that follows starts with 0 in its last
    // field, so the 100 sent here was not kept.
    Grant(909, walked);
    EXPECT_FALSE(Player().playerStateInfo);

    Grant(
        903,
        R"({"coordinate":{"MapID":"1","DistrictID":101,"EnterTime":5000000000,"Native":"3","Duration":600,"Energy":1000}})");
    EXPECT_THAT(*Player().playerStateInfo, FieldsAre("1", "101", 5000000000, "3", 600, IsEmpty(), 1000, 0));
    EXPECT_EQ(Next().body, R"({"questtype":[{"type":"4"},{"type":"2"}]})");
    EXPECT_THAT(Sent(), ElementsAre(900));

    // A refused step shows a toast and takes no energy.
    Refuse(909);
    WaitUntil("the toast", [this] { return ShowsText("行动力不足"); });
    EXPECT_EQ(Player().playerStateInfo->Energy, 1000);
    Grant(909, walked);
    // Native, Energy and the last field change; place, enter time and duration stay as they were
    // on entering.
    EXPECT_THAT(*Player().playerStateInfo, FieldsAre("1", "101", 5000000000, "12", 600, IsEmpty(), 900, 100));

    World().CSExitSite();
    // The reply names no district. Its state goes to site 101, where the player was staying.
    Grant(905, R"({"districtstate":{"DistrictStatus":1,"LockedDistrictTime":7000000000,"LockedDuration":60}})");
    EXPECT_FALSE(Player().playerStateInfo);
    EXPECT_THAT(World().questDic.Keys(), ElementsAre(70)) << "reward quests end with the stay";
    EXPECT_THAT(*World().siteDataList.At(101), FieldsAre(1, 101, 1, 7000000000, 60));
    EXPECT_THAT(Sent(), ElementsAre(904, 900));
}

// Every unit takes about 0.00008 off a start of about 0.7, so 250 take off 0.02 and 8750 leave
// almost nothing. There is no lower limit: 8751 gives a negative fill. The results are compared as
// text because the longest has more digits than a double holds.
TEST(EnergyGauge, IsExactForEverySum) {
    EXPECT_EQ(EnergyGaugeFill(0), "0.699999988079071");
    EXPECT_EQ(EnergyGaugeFill(250), "0.6799999892711639");
    EXPECT_EQ(EnergyGaugeFill(8750), "0.0000000298023225");
    EXPECT_EQ(EnergyGaugeFill(8751), "-0.0000799701929091284");
    EXPECT_EQ(EnergyGaugeFill(2147483647), "-171797.9815200118871097748");
}

TEST_F(WorldTest, AHeldQuestOnlyMovesOnAndNoListRemovesOne) {
    EXPECT_THAT(World().questDic.Keys(), ElementsAre(70, 71));
    const std::shared_ptr<QuestInfo> quest = World().questDic.At(70);
    StandInQuestPoint(70);
    // The site object is already destroyed when the list arrives, so the handler must not rely on
    // it.
    World().currentSitObj->DestroyNow();
    Ui().CreateLoadingBox();
    // The entry comes under another type and with another row and start time. Just the progress is
    // taken from it. Quest 71 is not in this list and is kept.
    Grant(951, fmt::format(R"({{"101":{{"70":{}}}}})", Quest(4, 5, "1")));

    EXPECT_THAT(quest->progress, FieldsAre(2, 1, 101, 5, 103, "go", "", 1));
    EXPECT_EQ(std::tie(quest->questID, quest->questType, quest->startTime, quest->orignalDuration),
              std::tuple(70, 1, "1710043200000000000", 60));
    EXPECT_TRUE(World().questDic.Size() == 2 && !Ui().inLoading());
    // The held quest is a copy: its id was not written into the shared table row.
    EXPECT_EQ(QuestMgr::GetInfoById(1)->questID, 0);

    Grant(951, fmt::format(R"({{"1":{{"73":{}}},"4":{{"73":{}}}}})", Quest(1, 3), Quest(4, 6, "2")));
    const QuestInfo& twice = *World().questDic.At(73);
    EXPECT_EQ(std::tie(twice.questType, twice.startTime, twice.progress.stepId),
              std::tuple(1, "1710043200000000000", 6))
        << "made by its first entry, moved on by its second";
}

// The 955 replies carry no quest id. After the refusal the first grant removes 71; the second
// finds nothing to remove, and 70 stays.
TEST_F(WorldTest, GivingUpRemovesTheQuestThatWasSent) {
    World().CSGiveUpQuest(70, 1);
    World().CSGiveUpQuest(71, 4);
    Refuse(955);
    Grant(955);
    Grant(955);
    EXPECT_THAT(World().questDic.Keys(), ElementsAre(70));
}

TEST_F(WorldTest, AnAnswerOnThePhoneAsksForThePostsUnlessItWasRefused) {
    // With this flag set, the next quest list is followed by a request for the posts (960). After
    // a refused 953 a further list asks for none.
    PhoneMsgController::Instance().SetNeedRefreshPostData(true);
    Grant(951);
    EXPECT_THAT(Sent(), ElementsAre(960));
    Refuse(953);
    Grant(951);
    EXPECT_THAT(Sent(), IsEmpty());
}

TEST_F(WorldTest, AStepAnnouncesItsRewardsAndFinishesItsQuest) {
    // No quest point is current, so the reward isn't announced, but the quest list is still
    // requested.
    Grant(953, R"({"questreward":[{"GoodsType":1,"MoudleID":301,"GoodsNum":1}],"questid":71})");
    StepSeconds(1);
    EXPECT_FALSE(ShowsText("恭喜获得道具"));
    EXPECT_THAT(Sent(), ElementsAre(950));

    StandInQuestPoint(70);
    // A reward without a known name still gets its toast, with nothing between the two spaces.
    // `posts` is null here, so it is the member's presence that asks for the posts. The quest id
    // is quoted this time.
    Grant(953, R"({"reward":[{"GoodsType":1,"MoudleID":401,"GoodsNum":1},{"GoodsType":8,"MoudleID":0,"GoodsNum":5}],
                   "questreward":[{"GoodsType":3,"MoudleID":"60","GoodsNum":1}],"questid":"70","posts":null})");
    for (const char* toast : {"恭喜获得道具 Tea !", "恭喜获得道具  !", "恭喜获得道具 Ember Cut !"}) {
        WaitUntil(toast, [&] { return ShowsText(toast); });
    }
    EXPECT_TRUE(World().questDic.IsEmpty() && !World().currentSitObj && Ui().inLoading());
    EXPECT_THAT(Sent(), ElementsAre(960, 950));
}

TEST_F(WorldTest, ABattleStepStoresTheSetUp) {
    StandInQuestPoint(70);
    Ui().CreateLoadingBox();
    Grant(953, Battle());
    EXPECT_TRUE(World().battleSceneId == "Harbour" && World().battleStageId == 9);
    // The message has no quest id: 70 comes from the point the player stands in, and 9 is the
    // stage from the message.
    EXPECT_THAT(*World().fightInfo, FieldsAre(70, 1, 9, 3));
    EXPECT_TRUE(Sent().empty() && !World().currentSitObj && !Ui().inLoading());

    const BattleUnit& unit = *BattleRoster::Instance().battleUnitList.at(0);
    EXPECT_EQ(std::tie(unit.roleid, unit.teamIndex, unit.charaid, unit.level, unit.CharacterAtk, unit.def, unit.hp,
                       unit.critlevel, unit.commandtimes, unit.passiveskill, unit.injury, unit.critRate, unit.critPower,
                       unit.baseSp, unit.maxSp, unit.elementdef),
              std::tuple("77", 1, 1010, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, "\"0_1\""));
    EXPECT_THAT(unit.commands, ElementsAre("\"A1\"", "7"));
    EXPECT_THAT(*unit.activeSkill, FieldsAre("1", "2", "3", "4", "5", "6", "7.5", "8"));

    // Waves keep the order of the message. The uid of an enemy is its wave and its index, so the
    // second one of wave 1 is "1_1".
    EXPECT_THAT(World().enemyGroupInfoDic.Keys(), ElementsAre(2, 1));
    const EnemyGroupInfo& wave = *World().enemyGroupInfoDic.At(1);
    const BattleEnemy& enemy = *wave.ememyList.at(1);
    EXPECT_EQ(std::tie(wave.teamType, enemy.uid, enemy.id, enemy.level, enemy.atk, enemy.def, enemy.hp, enemy.critLevel,
                       enemy.passiveSkill, enemy.critRate, enemy.critPower, enemy.elementDef),
              std::tuple(2, "1_1", 101, 2, 3, 4, 5, 6, 7, 8, 9, "[0,1]"));

    StandInQuestPoint(70);
    const std::string battle = Battle();
    // Cuts the closing brace off and adds a member beside `battle`. The loading box that is up
    // afterwards was not made by the test.
    Grant(953, battle.substr(0, battle.size() - 1) + R"(,"posts":1})");
    EXPECT_THAT(Sent(), ElementsAre(960)) << "the posts, and still no quest list";
    EXPECT_TRUE(Ui().inLoading());
}

TEST_F(WorldTest, ABattleThatCannotBeSetUpKeepsOnlyItsSceneAndStage) {
    const auto expectRejected = [this](const std::string& content) {
        Ui().CreateLoadingBox();
        Grant(953, content);
        EXPECT_TRUE(TakeError("message 953") && !Ui().inLoading());
        EXPECT_TRUE(!World().fightInfo && World().battleUnitList.empty() && World().enemyGroupInfoDic.IsEmpty());
    };
    // No point is current, so there is no quest to fight for. Scene and stage are stored all the
    // same.
    expectRejected(Battle());
    EXPECT_TRUE(World().battleSceneId == "Harbour" && World().battleStageId == 9);
    StandInQuestPoint(70);
    // In turn: a key without a team type, a second group for wave 2, and a quoted number where a
    // bare one is needed. Each has to leave no part of a battle behind.
    for (const auto& [good, bad] : {std::pair("1_2", "1"), {"1_2", "2_2"}, {R"("MaxSP":14)", R"("MaxSP":"14")"}}) {
        SCOPED_TRACE(bad);
        expectRejected(engine::ReplaceAll(Battle(), good, bad));
    }
}

TEST_F(WorldTest, AFightsResultOpensTheSettlementAsTheOnlyWindow) {
    // The login sent the same currency, so without this reset the coin check would pass even if
    // the reply were ignored.
    Player().currencyData = {};
    Grant(601, R"({CURRENCY,"reward":[],"questreward":[],"questid":70})");
    EXPECT_EQ(Ui().RootWindow()->Owner().Name(), "SettlementUI");
    EXPECT_EQ(Player().currencyData.coin, 2000);
    EXPECT_THAT(World().questDic.Keys(), ElementsAre(71));
    EXPECT_THAT(Sent(), ElementsAre(950));
}

}  // namespace
}  // namespace torvi
