/*
 * Keeps the local server beside the game, with both on one clock. A start ends the old process,
 * notes the time and hands it to the new one with a fixed seed. From then on a system in the
 * frame's input step sends the time whenever its whole second changes. The game gets the server's
 * address through its settings, which are written again after a restart.
 */
#include "support/online_driver.h"

#include "engine/core/system.h"
#include "framework/game_client.h"

namespace support {
namespace {

/// Asking for the instance would make one.
bool IsGameRunning() {
    return static_cast<bool>(engine::FindComponent<torvi::GameClient>());
}

}  // namespace

/// Tells the server the time at the start of each frame, before the game can send anything in it.
class OnlineDriver::ClockFollower : public engine::System {
public:
    ClockFollower() : System(engine::SystemOrder::Platform) {}
    void OnInput() override { driver->FollowClock(); }

    OnlineDriver* driver = nullptr;
};

void OnlineDriver::Prepare(engine::Registry& registry) {
    GameDriver::Prepare(registry);
    engine::Shared<ClockFollower>().driver = this;
}

void OnlineDriver::StartServer(std::vector<std::string> profiles, std::string changes) {
    profileOptions_ = {"--override", std::move(changes)};
    for (const std::string& profile : profiles) profileOptions_.push_back("--profile=" + profile);
    RestartServer();
}

void OnlineDriver::RestartServer() {
    // The old process has to end first: assigning to `server_` would start the new one while the
    // old still held the same data folder.
    StopServer();
    serverTime_ = ServerTime();
    std::vector<std::string> options = profileOptions_;
    options.insert(options.end(), {"--seed=1", fmt::format("--clock={}", serverTime_)});
    server_ = std::make_unique<ServerProcess>(environment.dataFolder, std::move(options));
    // The new ports may differ from those that a running game has in its settings.
    if (IsGameRunning()) PointGameAtServer();
}

void OnlineDriver::StartOnlineGame() {
    if (!server_) RestartServer();
    if (!IsGameRunning()) StartGame();
    PointGameAtServer();
}

void OnlineDriver::LogIn() {
    StartOnlineGame();
    WaitUntil("the title", [&] { return static_cast<bool>(FindUi("LogoUI")); });
    Step();
    PressKey(engine::Key::W);
    WaitForPeer("the hub", [&] { return static_cast<bool>(FindUi("MainUI")); });
    Step();
}

void OnlineDriver::AdvanceServerClock(std::chrono::seconds lead) {
    serverLead_ += lead;
    FollowClock();
}

ServerProcess& OnlineDriver::Server() {
    if (!server_) throw engine::Error("the local server is not running");
    return *server_;
}

std::int64_t OnlineDriver::ServerTime() const {
    // A wall clock of 100.9 s with a lead of 60 s gives 160.
    const auto now = engine::Shared<engine::Environment>().WallClock() + serverLead_;
    return std::chrono::floor<std::chrono::seconds>(now.time_since_epoch()).count();
}

void OnlineDriver::FollowClock() {
    // Most frames fall within the second already sent, which saves them a wait for the server's
    // answer.
    if (!server_ || ServerTime() == serverTime_) return;
    serverTime_ = ServerTime();
    server_->Command(fmt::format("clock {}", serverTime_));
}

void OnlineDriver::PointGameAtServer() {
    torvi::GameClient& settings = *torvi::GameClient::Instance();
    settings.GameServerHost = fmt::format("http://127.0.0.1:{}/", Server().HttpPort());
    settings.m_strPassPortLoginURL = settings.GameServerHost;
    settings.m_ReflectionServerPort = std::to_string(Server().TcpPort());
    settings.resetPP();
}

}  // namespace support
