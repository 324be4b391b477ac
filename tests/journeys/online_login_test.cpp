/*
 * Takes the login from the title to the hub against a server, then against peers that answer too
 * slowly, say nothing or cannot be reached. A press of W starts an attempt, the server's part is
 * played while the test goes on, and a wait for a message box or a log line closes it. What the
 * login brought is read from the shared controllers for player, map and windows. Tests with a peer
 * of their own shorten the shared network limit, start the game, and then point its settings at
 * that peer before pressing W.
 */
#include "controllers/map/map_msg_controller.h"
#include "controllers/role/role_msg_controller.h"
#include "data/tables/post_tables.h"
#include "engine/net/limits.h"
#include "engine/net/little_endian.h"
#include "engine/ui/label.h"
#include "framework/game_client.h"
#include "framework/windows/ui_system.h"
#include "screens/features/main_ui.h"
#include "support/loopback.h"
#include "support/online_driver.h"

namespace torvi {
namespace {

using namespace std::chrono_literals;
using Seconds = std::chrono::duration<double>;

class OnlineLogin : public support::OnlineDriver {
protected:
    static RoleMsgController& Player() { return RoleMsgController::Instance(); }
    static GameClient& Settings() { return *GameClient::Instance(); }

    /// Presses W on the title, has the server play its part, and gives how long a box took to come after the press.
    template <class Serve>
    Seconds PressWAndServe(Serve serve) {
        WaitUntil("the title", [&] { return static_cast<bool>(FindUi("LogoUI")); });
        // The clock starts once the title is up, so loading does not count, while all the time
        // spent in serve() does.
        const auto pressed = std::chrono::steady_clock::now();
        PressKey(engine::Key::W);
        serve();
        // A box left open from an earlier attempt would end this wait at once, so callers tap Ok
        // before they press again.
        WaitForPeer("the notice", [] { return UISystem::Instance().TopMessageBox() != nullptr; });
        return std::chrono::steady_clock::now() - pressed;
    }

    // Player() fetches the instance at each call, so tests hold no reference to it across this;
    // what they compare afterwards they copy first.
    void RestartBothSides() {
        Restart();
        RestartServer();
        LogIn();
    }
};

TEST_F(OnlineLogin, ANewDeviceReachesTheHubAndIsTheSamePlayerAfterARestart) {
    LogIn();
    EXPECT_TRUE(Logged("发送创角"));
    WaitForPeer("the quests", [] { return !MapMsgController::Instance().questDic.IsEmpty(); });
    EXPECT_FALSE(engine::FindObject("LogoUI"));
    EXPECT_EQ(UISystem::Instance().RootWindow(), UISystem::Instance().FindWindow<MainUI>());
    EXPECT_FALSE(PostabilityMgr::_infos().IsEmpty()) << "the last of the tables";
    EXPECT_EQ(Player().characterDic.Size(), Player().charaDataDic.Size());
    // One empty dictionary is enough to stop here; the breakdown below needs a piece of equipment
    // to work on.
    ASSERT_FALSE(Player().equipDic.IsEmpty() || Player().cardDic.IsEmpty() || Player().expItemDic.IsEmpty());
    EXPECT_EQ(Player().currencyData.coin, ServerState()["currency"]["coin"].ToInt()) << "from the role-creation reply";

    // Something that the server must remember, and on which both sides must agree.
    const std::string roleId = Player().roleId;
    // A copy of the keys, so `spare` stays valid once the piece has left equipDic, and the size is
    // still the count from before the breakdown.
    const std::vector<int> orders = Player().equipDic.Keys();
    const auto spare = std::ranges::find_if(orders, [](int id) { return Player().equipDic.At(id)->isEquip == 0; });
    ASSERT_NE(spare, orders.end());
    Player().CSBreakDown(*spare, RoleMsgController::kOrder);
    WaitForPeer("the order to go", [&] { return !Player().equipDic.Contains(*spare); });
    const auto materials = [] {
        std::map<int, int> counts;
        for (const auto& [id, item] : Player().norItemDic) counts[id] = item->count;
        return counts;
    };
    // Counted after the piece has gone and before the restart, this is the client's own result, to
    // be held against what the next login brings.
    const std::map<int, int> reckoned = materials();

    RestartBothSides();
    EXPECT_EQ(Player().roleId, roleId);
    EXPECT_EQ(Player().equipDic.Size(), orders.size() - 1);
    EXPECT_EQ(materials(), reckoned);
    StepSeconds(1);
    EXPECT_GT(Player().currencyData.coin, 0);
    EXPECT_TRUE(ShowsText(std::to_string(Player().currencyData.coin)));
    EXPECT_EQ(UISystem::Instance().FindWindow<MainUI>()->roleLevel->Text(), std::to_string(Player().roleLevel));
    Screenshot("online_hub");
}

TEST_F(OnlineLogin, AStayKeepsItsTimeInEveryZone) {
    LogIn();
    MapMsgController::Instance().CSEnterDistrict(101, 1);
    WaitForPeer("the stay", [] { return Player().playerStateInfo != nullptr; });
    // Copied as a number because the restarts below replace the state that it came from.
    const int duration = Player().playerStateInfo->durateion;

    // These are -300 and +345 minutes. An offset that slipped into the reckoning would shift the
    // remaining time by at least 300, whether counted in minutes or seconds, well past the
    // tolerance of 120.
    for (const std::chrono::minutes offset : {std::chrono::minutes(-5 * 60), std::chrono::minutes(5 * 60 + 45)}) {
        // Set before the restart, so that the whole login runs in the new zone.
        environment.utcOffset = offset;
        RestartBothSides();
        ASSERT_TRUE(Player().playerStateInfo);
        EXPECT_NEAR(Player().remainTime(), duration, 120);
    }
}

TEST_F(OnlineLogin, WithoutAServerTheTitleStaysAndALaterPressGetsIn) {
    StartOnlineGame();
    StopServer();
    PressKey(engine::Key::W);
    WaitForPeer("the notice", [] { return UISystem::Instance().TopMessageBox() != nullptr; });
    EXPECT_TRUE(TakeError("The passport request failed"));
    TapWhenReady("GeneralMessageBox/Frame/Ok");
    EXPECT_TRUE(engine::FindObject("LogoUI"));
    LogIn();
}

TEST_F(OnlineLogin, AServerThatDripsEndsTheLoginWithinTheLimitAndWTriesAgain) {
    // Each piece comes well within the patience, but the whole reply never would.
    constexpr auto kPause = 500ms;
    engine::NetworkLimits& limits = engine::Shared<engine::NetworkLimits>();
    limits.patience = 2s;
    // With a patience of 2 s this accepts from 2 s up to just under 3.5 s: neither giving up early
    // nor letting arriving bytes extend the wait.
    const auto toldInTime = [&](Seconds took) { return took >= limits.patience && took < limits.patience + 1.5s; };
    StartOnlineGame();

    support::PeerListener passport(*this);
    Settings().m_strPassPortLoginURL = passport.Url();
    Settings().resetPP();
    // 40 bytes of header and 300 of body, sent 2 at a time every 0.5 s, would take about 85 s.
    const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 300\r\n\r\n" + std::string(300, ' ');
    const Seconds passportTook =
        PressWAndServe([&] { support::HttpCall(passport).connection->Drip(reply, 2, kPause); });
    EXPECT_TRUE(toldInTime(passportTook)) << passportTook.count();
    EXPECT_TRUE(ShowsText("The server could not be reached"));
    EXPECT_TRUE(TakeError("The passport request failed") && Logged("Timeout"));
    TapWhenReady("GeneralMessageBox/Frame/Ok");
    // The call is dropped without a reply, so this failure must show before the patience runs out.
    const Seconds refusedTook = PressWAndServe([&] { EXPECT_EQ(support::HttpCall(passport).method, "POST"); });
    EXPECT_LT(refusedTook, limits.patience);
    EXPECT_TRUE(TakeError("Server returned nothing"));
    TapWhenReady("GeneralMessageBox/Frame/Ok");

    StartOnlineGame();
    support::PeerListener game(*this);
    Settings().m_ReflectionServerPort = std::to_string(game.Port());
    // The head is 4 + 4 + 20 = 28 bytes, and its first number announces 1000 in all. The other
    // 972, one every 0.5 s, would take about 486 s.
    const std::string head =
        engine::ToWire(std::int32_t{1000}) + engine::ToWire(std::int32_t{101}) + std::string(20, '\0');
    // The game login fails without a box, as when the server closes in the middle of it; the log tells why.
    for (int attempt = 0; attempt < 2; ++attempt) {
        WaitUntil("the title", [&] { return static_cast<bool>(FindUi("LogoUI")); });
        PressKey(engine::Key::W);
        const std::unique_ptr<support::PeerConnection> connection = game.Accept();
        EXPECT_THAT(connection->ReadThrough("}"), testing::HasSubstr("PPToken")) << attempt;
        connection->Write(head);
        const Seconds dripped = connection->Drip(std::string(1000 - head.size(), ' '), 1, kPause);
        EXPECT_TRUE(toldInTime(dripped)) << dripped.count();
        WaitForPeer("the line", [&] { return TakeError("is broken: Connection timed out"); });
    }
}

TEST_F(OnlineLogin, AServerThatTakesTheLoginAndSaysNothingIsEndedWithinTheLimitAndWLogsIn) {
    engine::NetworkLimits& limits = engine::Shared<engine::NetworkLimits>();
    limits.patience = 2s;
    StartOnlineGame();
    support::PeerListener game(*this);
    Settings().m_ReflectionServerPort = std::to_string(game.Port());
    WaitUntil("the title", [&] { return static_cast<bool>(FindUi("LogoUI")); });
    const auto pressed = std::chrono::steady_clock::now();
    PressKey(engine::Key::W);
    const std::unique_ptr<support::PeerConnection> connection = game.Accept();
    EXPECT_THAT(connection->ReadThrough("}"), testing::HasSubstr("PPToken"));
    WaitForPeer("the line", [&] { return TakeError("is broken: Connection timed out"); });
    const Seconds took = std::chrono::steady_clock::now() - pressed;
    EXPECT_TRUE(took >= limits.patience && took < limits.patience + 1.5s) << took.count();
    // The read ends with nothing in it: the client closed the line and sent no more after its
    // login.
    EXPECT_EQ(connection->ReadToEnd(), "");
    EXPECT_EQ(UISystem::Instance().TopMessageBox(), nullptr);
    LogIn();
}

}  // namespace
}  // namespace torvi
