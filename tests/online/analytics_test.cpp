/*
 * Checks what StatisticTools sends to two analytics back ends and what it writes to the log. One
 * Recorder stands in for both and turns each event into a line of text, which the tests compare
 * whole. Switch has to run before a test's first event, since the on and off flags are read only
 * once. The last test installs no recorder and sees how the desktop reports its missing back ends.
 */
#include "battle/field/battle_ground.h"
#include "framework/game_client.h"
#include "online/analytics/statistic_tools.h"
#include "story/torvi_user_data.h"
#include "support/game_driver.h"

namespace torvi {
namespace {

using testing::ElementsAre;

/// Stands in for both back ends, and writes down each event as "name key=value ...".
struct Recorder : engine::AnalyticsAgent, engine::AnalyticsService {
    static std::string Line(std::string name, const engine::AnalyticsParameters& parameters) {
        // Pairs keep the order in which they arrive, so {b: 1, a: empty} under the name Keyed
        // gives "Keyed b=1 a=".
        for (const auto& [key, value] : parameters) name += " " + key + "=" + value;
        return name;
    }

    std::string Start(const Settings& settings) override {
        // The start is noted among the events, which lets a test see that it comes before the
        // first of them.
        agentEvents.push_back("start " + settings.apiKey);
        return "9";
    }
    void LogTimedEvent(const std::string& name, const engine::AnalyticsParameters& parameters) override {
        agentEvents.push_back(Line(name, parameters));
    }
    Result SendCustomEvent(const std::string& name, const engine::AnalyticsParameters& parameters) override {
        serviceEvents.push_back(Line(name, parameters));
        // This result turns up in the game's log behind the event's name, as in "Keyed <Ok>".
        return Result::Ok;
    }

    std::vector<std::string> agentEvents, serviceEvents;
};

/// The root object exists but has not started, so no event has been sent yet.
class AnalyticsTest : public support::GameDriver {
protected:
    void Switch(bool agent, bool service) {
        // The same object is installed under both interfaces; its two lists keep the back ends
        // apart.
        engine::SharedState::Current().Install<engine::AnalyticsAgent>(recorder);
        engine::SharedState::Current().Install<engine::AnalyticsService>(recorder);
        GameClient::Instance()->m_strAgentApiKey = "APIKEY";
        GameClient::Instance()->m_agentAnalytics = agent;
        GameClient::Instance()->m_engineAnalytics = service;
    }
    static StatisticTools& Tools() { return StatisticTools::Instance(); }

    const std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

TEST_F(AnalyticsTest, EachBackEndGetsEventsInItsOwnForm) {
    Switch(true, true);
    Tools().SetMiningData("EnterMainMenu", "");
    // This call must leave no trace: neither list below has it, nor does the log.
    Tools().setMiningInputData("TargetChange", 1);
    Tools().SetMiningData("Keyed", StatisticTools::Parameters{{"b", "1"}, {"a", ""}});
    EXPECT_THAT(recorder->agentEvents, ElementsAre("start APIKEY", "EnterMainMenu EnterMainMenu=", "Keyed b=1 a="));
    // An event with a plain empty value reaches the service with two blanks as the value, but the
    // agent with nothing. Keyed parameters go to both unchanged.
    EXPECT_THAT(recorder->serviceEvents, ElementsAre("EnterMainMenu EnterMainMenu=  ", "Keyed b=1 a="));
    EXPECT_TRUE(Logged("Keyed <Ok>"));
    EXPECT_FALSE(Logged("APIKEY") || Logged("TargetChange"));
}

TEST_F(AnalyticsTest, StoryEventsCarryTheirKeysInOrder) {
    Step(1, 0.25);
    // The clock stands at 0.25 after the step, so the time since the start is 0.25 - (0.25 - 1/9)
    // = 1/9, sent as ts=0.1111111.
    BattleGround::startTime() = 0.25f - 1.0f / 9;
    Switch(false, true);
    TorviUserData::Instance().gameLockState = GameLockState::Difficult;
    TorviUserData::Instance().stageProgress = 4;
    TorviUserData::Instance().gameRoute = GameRoute::RouteTwo;

    Tools().SetMiningCharacterSelect(0, 1, 0, 1);
    Tools().setStageStartData();
    Tools().setMiningBattleResult(7, 1, 2, 3, 4, 5, 6);
    Tools().setMiningBattleFail(-1);
    // With the start at zero, the later events carry the clock itself, ts=0.25.
    BattleGround::startTime() = 0;
    Tools().setMiningHealing();
    Tools().setMiningUpgrade(1, 2, 3, 4, 5);
    Tools().SetMiningSkip({"a", "b"});
    // Dif, stage and route come from the user data set above: Difficult gives 1 and RouteTwo gives
    // 2. StageStart is the exception that carries no route. Skip numbers its entries from zero, as
    // dlId0 and dlId1.
    EXPECT_THAT(
        recorder->serviceEvents,
        ElementsAre("CharacterSelect Dif=1 stage=4 route=2 Kaia=0 Bram=1 Suvi=0 Orin=1", "StageStart Dif=1 stage=4",
                    "BattleResult Dif=1 stage=4 route=2 rk=7 hp_1=1 sp_1=2 hp_2=3 sp_2=4 hp_3=5 sp_3=6 ts=0.1111111",
                    "Fail Dif=1 stage=4 route=2 continueR=-1 ts=0.1111111", "Heal Dif=1 stage=4 route=2 ts=0.25",
                    "AbilityUpgrade Dif=1 stage=4 route=2 atk=1 def=2 sp=3 hp=4 ugP=5 ts=0.25",
                    "Skip Dif=1 stage=4 route=2 dlId0=a dlId1=b"));
}

TEST_F(AnalyticsTest, TheSwitchesAreReadOnceAndTheLogGetsEveryEvent) {
    Switch(false, false);
    Tools().setQualityData(2);
    // The quality event has already fixed both switches as off, so turning them on now must change
    // nothing.
    Switch(true, true);
    Tools().setFPSData("60");
    EXPECT_TRUE(recorder->agentEvents.empty() && recorder->serviceEvents.empty());
    EXPECT_TRUE(Logged("DataName:QualityLevel") && Logged("DataValue:60"));
}

TEST_F(AnalyticsTest, TheDesktopHasNeitherBackEnd) {
    // The flags are set directly, without Switch, so that the platform's own back ends stay in
    // place.
    GameClient::Instance()->m_agentAnalytics = GameClient::Instance()->m_engineAnalytics = true;
    Tools().setGameInitData("Finished");
    EXPECT_TRUE(Logged("agent is unavailable") && Logged("Init <UnsupportedPlatform>"));
}

}  // namespace
}  // namespace torvi
