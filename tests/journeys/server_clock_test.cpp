/*
 * Puts the test server's clock ahead and checks that the hourly quest's next round is offered,
 * then offered again after a restart.
 */
#include "controllers/map/map_msg_controller.h"
#include "support/online_driver.h"

namespace {

using namespace std::chrono_literals;

constexpr int kHourlyQuest = 3001;
constexpr int kItsNextRound = 13001;

class ServerClock : public support::OnlineDriver {
protected:
    void WaitForQuest(int id) {
        WaitForPeer("the quest", [id] { return torvi::MapMsgController::Instance().questDic.Contains(id); });
    }
};

TEST_F(ServerClock, FollowsTheGamesAndCanBePutAhead) {
    LogIn();
    WaitForQuest(kHourlyQuest);

    // Neither of the two alone makes up the hour.
    AdvanceServerClock(59min + 50s);
    // 59 min 50 s and 11 s make 60 min 1 s, just past the hour.
    StepSeconds(11);
    torvi::MapMsgController::Instance().CSGetQuest({3});
    WaitForQuest(kItsNextRound);

    RestartServer();
    // Server and client both restart, so neither's running state can supply the round.
    Restart();
    LogIn();
    WaitForQuest(kItsNextRound);
}

}  // namespace
