#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/game_driver.h"
#include "support/server_process.h"

namespace support {

/// A `GameDriver` with the real local server beside it, which keeps its players in the test's data folder.
///
/// The server's clock follows the game's wall clock, so stepping frames moves both. Replies come from another process:
/// wait for them with `WaitForPeer`.
class OnlineDriver : public GameDriver {
public:
    /// Starts the server. A new player gets the default profile, then the named ones, then the JSON of `changes`.
    void StartServer(std::vector<std::string> profiles = {}, std::string changes = "{}");
    /// Ends the server, and with it the game's connection.
    void StopServer() { server_.reset(); }
    /// A new server process with the same players. Follow it with `Restart` and `LogIn` to restart both sides.
    void RestartServer();

    /// Starts whichever of the server and the game is not running yet, and points the game at the server.
    void StartOnlineGame();
    /// `StartOnlineGame`, then W on the title. Returns once the hub is open.
    void LogIn();

    /// Puts the server's clock that much further ahead of the game's.
    void AdvanceServerClock(std::chrono::seconds lead);
    /// What the server has stored for the player.
    engine::Json ServerState() { return Server().Command("state"); }
    /// Merges one line of JSON into that behind the game's back, so that the server has a real reason to refuse.
    void PatchServerState(std::string_view json) { Server().Command("patch " + std::string(json)); }

protected:
    void Prepare(engine::Registry& registry) override;

private:
    class ClockFollower;

    ServerProcess& Server();
    std::int64_t ServerTime() const;
    void FollowClock();
    void PointGameAtServer();

    std::vector<std::string> profileOptions_;
    std::unique_ptr<ServerProcess> server_;
    std::chrono::seconds serverLead_{0};
    std::int64_t serverTime_ = 0;
};

}  // namespace support
