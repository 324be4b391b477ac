/*
 * Plays the server on a loopback listener and checks what the client sends and answers. The
 * fixture holds the client in a component that updates it each frame; a test makes requests, reads
 * their packets as the peer and replies under the same sign. Callbacks write outcomes as text into
 * one shared list, which the tests wait on and empty step by step. A connection begins with a
 * report and a login, and requests made meanwhile go out after both. The last two tests use the
 * tunnel instead of the bare client.
 */
#include "engine/net/limits.h"
#include "framework/framework_fixture.h"
#include "framework/game_client.h"
#include "online/passport/user_passport_data.h"
#include "protobuf_channel/proto_game_server.h"
#include "protobuf_channel/reply_error.h"
#include "support/loopback.h"

namespace torvi {
namespace {

using support::Hex;
using testing::ElementsAre;

constexpr std::uint32_t kHeartBeat = 0, kNotice = 1, kAck = 3;
// An answer's id is one above its request's: 8432 is answered by 8433. Id 1 can come instead and
// carries an error code.
constexpr std::uint32_t kReturnCode = 1, kReportAck = 257, kLoginAck = 8193, kCallAck = 8241, kEnterMapAck = 8433;

// Six 32-bit words, 24 bytes. The size counts the head too, and a test may announce a length that
// its packet does not have.
std::string Head(std::size_t size, std::uint32_t operation, std::uint32_t type, std::uint32_t sign) {
    return engine::ToWire(std::array{static_cast<std::uint32_t>(size), operation, type, sign, 0u, 0u});
}

std::string Packet(std::uint32_t operation, std::uint32_t type, std::uint32_t sign, const std::string& body) {
    return Head(24 + body.size(), operation, type, sign) + body;
}

/// A short text field.
std::string Field(int number, std::string_view text) {
    // Tag and length get one byte each, which holds for field numbers up to 15 and texts up to 127
    // bytes. Field(2, "token") gives 12 05 and the five letters.
    return std::string{static_cast<char>(number << 3 | 2), static_cast<char>(text.size())}.append(text);
}

class ProtoClientTest : public FrameworkTest {
protected:
    struct Received {
        std::string bytes;
        std::uint32_t sign;
        std::string body;
    };
    /// Owns a client as the tunnel does, and leaves it within reach.
    struct Host : engine::Component {
        void OnFrame() override { client.Update(); }
        ProtoClient client;
    };

    void SetUp() override {
        FrameworkTest::SetUp();
        GameClient::Instance()->m_strGameID = "G";
        UserPassportData::writePassPort(R"({"key":"secret","U_ID":"7","userName":"N"})");
        client = &engine::Object::Create()->Add<Host>()->client;
    }

    // Takes exactly one packet: the first word gives the whole length, so 26 leaves 2 bytes of
    // body. The sign sits at offset 12.
    Received Read() {
        const std::string head = peer->Read(24);
        const std::string body = peer->Read(*engine::FromWire<std::uint32_t>(head) - 24);
        return {head + body, *engine::FromWire<std::uint32_t>(head, 12), body};
    }
    Received Serve(std::uint32_t type, const std::string& body) {
        const Received request = Read();
        peer->Write(Packet(kAck, type, request.sign, body));
        return request;
    }
    /// Gives the body of the login request.
    std::string ServeHandshake() {
        // An old peer is destroyed by this assignment, after the new connection has been accepted.
        peer = server.Accept();
        Serve(kReportAck, Hex("08 01"));
        return Serve(kLoginAck, Field(2, "token")).body;
    }
    void Start() { client->ConnectAndLogin("localhost", server.Port(), note); }
    void LogIn() {
        Start();
        ServeHandshake();
        Await(1);
    }
    /// Notes the answer as "map:result", and then runs `then`.
    void EnterMap(int map, engine::Callback<> then = {}) {
        Protocol::EnterMap_Req request;
        request.set_mapid(map);
        // The answer is noted before `then` runs, so whatever `then` causes comes later in the
        // list.
        client->Request(request, [=, this](ProtoClient::msgHead head, const Framework::Message& reply) {
            answers.push_back(fmt::format("{}:{}", map, head.type == kEnterMapAck ? "entered" : ReplyError(reply)));
            then();
        });
    }
    // Takes all that was noted, not just `count` entries, so a surplus answer makes the caller's
    // comparison fail. The list is left empty.
    std::vector<std::string> Await(std::size_t count) {
        WaitForPeer("the answers", [&] { return answers.size() >= count; });
        return std::exchange(answers, {});
    }

    support::PeerListener server{*this};
    std::unique_ptr<support::PeerConnection> peer;
    engine::Ref<ProtoClient> client;
    std::vector<std::string> answers;
    const GameServer::OnResponse note = [this](const GameServer::Response& response) {
        answers.push_back(response.Success() ? response.ToJson() : response.ErrorMessage());
    };
};

TEST_F(ProtoClientTest, ReportsLogsInAndOnlyThenSendsWhatWaited) {
    EnterMap(1);
    Start();
    EnterMap(2);
    EXPECT_THAT(Await(1), ElementsAre("1:NetErr"));

    peer = server.Accept();
    EXPECT_EQ(Serve(kReportAck, Hex("08 01")).bytes,
              Hex("1a 00 00 00  02 00 00 00  00 01 00 00  03 00 00 00  00 00 00 00 00 00 00 00  08 64"));
    EXPECT_EQ(Serve(kLoginAck, Field(2, "token")).body,
              Field(1, "7") + Field(3, R"({"gameName":"G","timestamp":"","key":"secret","userName":"N"})"));
    // The sign is 2 although the report sent earlier has 3: numbers are given out when a request
    // is made, not when it leaves the queue.
    EXPECT_EQ(Serve(kEnterMapAck, "").bytes, Packet(2, 8432, 2, Hex("08 02")));
    EXPECT_THAT(Await(2), ElementsAre(R"({"status":1,"data":{"isSetNick":0}})", "2:entered"));
    EXPECT_EQ(client->sessionToken(), "token");
    EXPECT_FALSE(Logged("secret") || Logged("token"));
}

TEST_F(ProtoClientTest, MatchesRepliesInAnyOrderAndAnyCutAndDeliversNotices) {
    LogIn();
    client->RegisterMessageParser(8208, [this](ProtoClient::msgHead&, const Framework::Message& notice) {
        answers.push_back(notice.ShortDebugString());
        throw engine::Error("a handler's fault");
    });
    std::vector<std::uint32_t> signs;
    for (int map = 0; map < 4; ++map) {
        EnterMap(map);
        signs.push_back(Read().sign);
    }

    peer->Trickle(Packet(kAck, kEnterMapAck, signs[3], Hex("08 01")));
    // Six packets in one block. Heartbeat and notice bear the sign of request 0 but do not settle
    // it; the last packet does. Type 9999 is unknown and 9 is no value of the code, so requests 1
    // and 2 get errors. Request 3 already has its answer, so its second ack is logged. In the last
    // body b0 09 is 48 + 9 * 128 = 1200, read as MapNotOpen.
    peer->Write(Packet(kHeartBeat, 0, signs[0], "") + Packet(kNotice, 8208, signs[0], Hex("08 02")) +
                Packet(kAck, 9999, signs[1], "") + Packet(kAck, kReturnCode, signs[2], Hex("08 09")) +
                Packet(kAck, kEnterMapAck, signs[3], "") + Packet(kAck, kReturnCode, signs[0], Hex("08 b0 09")));
    EXPECT_THAT(Await(5),
                ElementsAre("3:entered", "reason: Hacked", "1:UnkownMessageType", "2:InternalError", "0:MapNotOpen"));
    EXPECT_TRUE(TakeError("a handler's fault") && TakeError("9 is no value"));
    EXPECT_TRUE(Logged("Unkown message type id:9999") && Logged("Message hasn't been proccessed type id:8433"));
    client->Stop();
    EXPECT_TRUE(answers.empty());
}

TEST_F(ProtoClientTest, ABrokenConnectionFailsItsRequestsForGoodAndLogsInAgainWithTheToken) {
    LogIn();
    // The peer closes after the first two, the second time inside a packet announced as 30 bytes.
    // The others announce a size below the 24 bytes of the head or above 1 << 20; there the peer
    // stays open, so the client must break off by itself.
    const std::pair<std::string, bool> endings[] = {{"", true},
                                                    {Head(30, kAck, 1, 1), true},
                                                    {Head(0, kAck, 1, 1), false},
                                                    {Head(23, kAck, 1, 1), false},
                                                    {Head((1 << 20) + 1, kAck, 1, 1), false}};
    for (const auto& [bytes, closes] : endings) {
        client->authrized = false;  // holds the request in the queue
        client->authrizing = true;
        EnterMap(1);
        peer->Write(bytes);
        if (closes) peer.reset();
        EXPECT_THAT(Await(1), ElementsAre("1:NetErr"));
        EXPECT_EQ(TakeError("is broken"), !bytes.empty());

        client->authrizing = false;
        // Nobody calls Start again: the client reconnects by itself and adds the token of the
        // earlier login as field 4.
        EXPECT_THAT(ServeHandshake(), testing::EndsWith(Field(4, "token")));
        EnterMap(2);
        EXPECT_EQ(Serve(kEnterMapAck, "").body, Hex("08 02"));
        EXPECT_THAT(Await(1), ElementsAre("2:entered"));
    }
    peer.reset();
    EXPECT_THAT(ServeHandshake(), testing::EndsWith(Field(4, "token")));
    client->Stop();
    EXPECT_TRUE(server.StaysQuiet());
}

TEST_F(ProtoClientTest, AFailedFirstLoginCallsBackOnceAndIsNotRetried) {
    const struct {
        bool reported;
        std::uint32_t type;
        std::string body, error;
    } cases[] = {
        {false, kReportAck, "", "Report client type failed!"},
        {false, kReportAck, Hex("08"), "Report client type failed!"},
        {true, kReturnCode, Hex("08 08"), "SessionTokenExpired"},
        {true, kReturnCode, "", "None"},
        {true, kEnterMapAck, "", "Error return from proto game server Protocol.EnterMap_Ack"},
    };
    for (const auto& [reported, type, body, error] : cases) {
        Start();
        peer = server.Accept();
        if (reported) Serve(kReportAck, Hex("08 01"));
        Serve(type, body);
        EXPECT_THAT(Await(1), ElementsAre(error));
        EXPECT_TRUE(!client->authrizing && !client->authrized && server.StaysQuiet());
    }
    EXPECT_TRUE(TakeError("the bytes are no"));

    const support::PeerListener deaf(*this, false);
    client->ConnectAndLogin("127.0.0.1", deaf.Port(), note);
    EnterMap(1);
    // The waiting request fails before the login reports its own failure.
    EXPECT_THAT(Await(2), ElementsAre("1:NetErr", "Connect failed!"));
}

TEST_F(ProtoClientTest, CallbacksMayRequestStopAndReconnect) {
    LogIn();
    // Stop fails three requests, whose callbacks request, stop and start again while that is under
    // way. Request 3, made in the callback of 1, is answered between 2 and 4.
    EnterMap(1, [this] { EnterMap(3); });
    EnterMap(2, [this] { client->Stop(); });
    EnterMap(4, [this] { Start(); });
    client->Stop();
    EXPECT_THAT(Await(4), ElementsAre("1:NetErr", "2:NetErr", "3:NetErr", "4:NetErr"));
    ServeHandshake();
    Await(1);

    // What follows in the same block belongs to a connection that is gone.
    EnterMap(5, [this] { Start(); });
    EnterMap(6);
    const std::uint32_t first = Read().sign, second = Read().sign;
    peer->Write(Packet(kAck, kEnterMapAck, first, "") + Packet(kAck, kEnterMapAck, second, ""));
    EXPECT_THAT(Await(2), ElementsAre("5:entered", "6:NetErr"));

    // A newer attempt keeps its flags when the older one reports.
    peer = server.Accept();
    // The report stays unanswered, so this attempt is still open when the next Start replaces it.
    Read();
    Start();
    EXPECT_THAT(Await(1), ElementsAre("Report client type failed!"));
    EXPECT_TRUE(client->authrizing);
    ServeHandshake();
    Await(1);
    EXPECT_TRUE(client->authrized);
}

TEST_F(ProtoClientTest, APacketThatIsTooLongOrHasNoIdIsRefusedWhole) {
    LogIn();
    const auto count = [this](ProtoClient::msgHead, const Framework::Message&) { answers.emplace_back(); };
    Protocol::UserCall_Req call;
    // Head, tag and length add 24 + 1 + 3 = 28 bytes, so this packet has 65536. One letter less
    // makes 65535, which passes.
    call.set_param(std::string(65536 - 28, 'x'));
    EXPECT_THROW(client->Request(call, count), engine::Error);
    EXPECT_THROW(client->Request(Protocol::RoleData(), count), engine::Error);
    call.mutable_param()->pop_back();
    client->Request(call, count);
    EXPECT_EQ(Read().bytes.size(), 65535u);
    client->Stop();
    // Three calls for three requests: the two that threw had their callbacks called as well.
    EXPECT_EQ(answers.size(), 3u);
}

TEST_F(ProtoClientTest, APeerThatStopsReadingIsGivenUp) {
    using namespace std::chrono_literals;
    engine::Shared<engine::NetworkLimits>().patience = 1s;
    ProtoGameServer& tunnel = *ProtoGameServer::Instance();
    tunnel.ConnectAndLogin("127.0.0.1", server.Port(), nullptr);
    ServeHandshake();
    // Far more than the system's buffers hold.
    constexpr int kCount = 300;
    for (int i = 0; i < kCount; ++i) tunnel.Request("op", engine::Form().AddField("a", std::string(60000, 'x')), note);
    const auto asked = std::chrono::steady_clock::now();
    WaitForPeer("the calls to fail", [&] { return answers.size() == kCount; });
    // The calls fail together with the connection; a second of waiting for each would take five
    // minutes.
    EXPECT_LT(std::chrono::steady_clock::now() - asked, 3s);
    EXPECT_THAT(answers, testing::Each(std::string("NetErr")));
    EXPECT_TRUE(TakeError("timed out"));
}

TEST_F(ProtoClientTest, TheTunnelCarriesGameServerCalls) {
    ProtoGameServer& tunnel = *ProtoGameServer::Instance();
    tunnel.ConnectAndLogin("127.0.0.1", server.Port(), nullptr);
    // Asked before the login is through, so the call waits. Values arrive as URL-encoded strings
    // inside the JSON: "=" becomes %3d and a space becomes +.
    tunnel.Request("op", engine::Form().AddField("a", 1).AddField("b", "x=y z"), note);
    ServeHandshake();
    EXPECT_EQ(Serve(kCallAck, Field(1, R"({"status":1})")).body,
              Field(1, "op") + Field(2, R"({"a":"1","b":"x%3dy+z"})"));
    EXPECT_THAT(Await(1), ElementsAre(R"({"status":1})"));

    for (const std::string_view result : {"", "{oops", "null"}) {
        tunnel.Request("op", {}, note);
        EXPECT_EQ(Serve(kCallAck, Field(1, result)).body, Field(1, "op"));
        EXPECT_THAT(Await(1), ElementsAre(testing::Not(testing::IsEmpty())));
    }
    tunnel.Request("op", {}, note);
    tunnel.Close();
    // Read without waiting, so Close itself must fail the open call before it returns.
    EXPECT_THAT(answers, ElementsAre("NetErr"));
}

}  // namespace
}  // namespace torvi
