#pragma once

#include "controllers/map/map_msg_controller.h"
#include "controllers/role/role_msg_controller.h"
#include "online/online_fixture.h"

namespace torvi {

/// One message of the game protocol, as it was on the wire.
struct WireMessage {
    bool operator==(const WireMessage&) const = default;

    int type = 0;
    std::string body{};
    std::int64_t timestap = 1;
    std::int64_t session = 0x1122334455667788;
};
std::ostream& operator<<(std::ostream& out, const WireMessage& message);

/// The game, with the test in the part of the game server. It frames and reads messages with code of its own.
///
/// The windows that replies open are empty stand-ins here, except for the hub and the reward box.
class WireTest : public OnlineTest {
protected:
    static constexpr std::int64_t kSession = WireMessage().session;
    /// The "currency" member of a reply.
    static constexpr std::string_view kCurrency =
        R"("currency":{"androidinspiration":1,"coin":"2000","freeinspiration":3,"inspirationfragment":4,)"
        R"("inspirationparticle":5,"iosinspiration":6})";

    void SetUp() override;

    /// Connects, and reads past the login request.
    void Connect();
    /// Takes the connection that the game has opened.
    WireMessage AcceptLogin();
    /// The whole login of a player with two characters, two orders, two cards and some items. It ends in the hub.
    void LogIn();
    /// The login reply of that player, outside every district.
    static std::string LoginReply();
    /// From the static-data reply to the first quest list. `table` gives the reply for a table's name.
    void ServeDownload(const std::function<std::string(const std::string&)>& table = TableReply);
    static std::string TableReply(const std::string& name);

    /// Waits for the next request.
    WireMessage Next();
    /// The types of the requests that were sent and not read yet.
    std::vector<int> Sent();
    /// These return once the game has handled the message. In a content, CURRENCY stands for `kCurrency`.
    void Push(int type, std::string_view body, std::int64_t session = kSession);
    void Grant(int type, std::string_view content = "{}");
    void Refuse(int type) { Push(type, R"({"code":2})"); }

    /// How many open windows or boxes have that name.
    static int CountOpen(std::string_view name);

    static RoleMsgController& Player() { return RoleMsgController::Instance(); }
    static MapMsgController& World() { return MapMsgController::Instance(); }

    std::unique_ptr<support::PeerConnection> peer;

private:
    int marksSeen_ = 0;
};

}  // namespace torvi
