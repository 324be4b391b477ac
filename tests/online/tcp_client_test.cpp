#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "controllers/session/request.h"
#include "engine/net/limits.h"
#include "online/online_fixture.h"
#include "online/passport/user_passport_data.h"
#include "online/tcp/active_client.h"
#include "online/tcp/client.h"
#include "online/tcp/msg_processer.h"

namespace torvi {
namespace {

using Network::MsgID;
using Network::MsgProcesser;
using support::Hex;
using testing::ElementsAre;

constexpr int kTestType = 0x7001;

std::string Head(std::int32_t size, std::int32_t type = kTestType) {
    return engine::ToWire(size) + engine::ToWire(type) + std::string(20, '\0');
}

std::string Frame(const std::string& body, std::int32_t type = kTestType) {
    return Head(static_cast<std::int32_t>(28 + body.size()), type) + body;
}

/// A port whose queue of callers is full, so that the system drops a new caller's first packet and its connect hangs.
class FullPort {
public:
    FullPort() {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        auto* generic = reinterpret_cast<sockaddr*>(&address);
        if (bind(listener_, generic, size) != 0 || listen(listener_, 0) != 0 ||
            getsockname(listener_, generic, &size) != 0 || connect(caller_, generic, size) != 0) {
            throw std::runtime_error("cannot fill a loopback port");
        }
        port_ = ntohs(address.sin_port);
    }
    ~FullPort() {
        close(caller_);
        close(listener_);
    }
    FullPort(const FullPort&) = delete;
    FullPort& operator=(const FullPort&) = delete;

    int Port() const { return port_; }

private:
    int listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int caller_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int port_ = 0;
};

class TcpClientTest : public OnlineTest {
protected:
    /// Connects, and reads past the login request.
    void Connect() {
        Client().onConnectionEnded = [this] { ++endings; };
        Client().Init();
        Client().Register(kTestType, [this](const std::string& message) {
            bodies.push_back(MsgProcesser::Deserialize(message).Dump());
        });
        peer = server.Accept();
        login = peer->ReadThrough("}");
    }
    void WaitForBodies(std::size_t count) {
        WaitForPeer("the messages", [&] { return bodies.size() >= count; });
    }
    static Network::Client& Client() { return Network::Client::Instance(); }

    std::unique_ptr<support::PeerConnection> peer;
    std::string login;
    std::vector<std::string> bodies;
    int endings = 0;
};

TEST_F(TcpClientTest, RequestsAreTheseBytes) {
    UserPassportData::writePassPort(R"({"key":"secret","U_ID":"7","userName":"ann"})");
    MsgProcesser::SessionId() = 0x1122334455667788;
    MsgProcesser::HeartBeatSend();  // dropped: there is no connection yet
    Connect();
    EXPECT_EQ(login, Hex("5b 00 00 00  64 00 00 00  00 00 00 00 00 00 00 00  01 00 00 00  00 00 00 00 00 00 00 00") +
                         R"({"UserID":"7","PPToken":"secret","Udid":"ann","PPSource":"ann"})");

    MsgProcesser::HeartBeatSend();
    MsgProcesser::SendRequest(MsgID::StaticTableReq, engine::Json::Object({{"n", "中"}}));
    EXPECT_EQ(peer->Read(28),
              Hex("1c 00 00 00  0a 00 00 00  01 00 00 00 00 00 00 00  01 00 00 00  88 77 66 55 44 33 22 11"));
    EXPECT_EQ(peer->Read(42),
              Hex("2a 00 00 00  e8 03 00 00  e8 03 00 00 00 00 00 00  01 00 00 00  88 77 66 55 44 33 22 11") +
                  R"({"n":"\u4E2D"})");
    EXPECT_FALSE(Logged("secret"));
}

TEST_F(TcpClientTest, LongestMessagesLeaveWholeAndInOrderToAPeerThatReadsLate) {
    constexpr int kCount = 200;
    constexpr std::size_t kLongestText = 65504 - 2;
    Connect();
    EXPECT_THROW(MsgProcesser::SendRequest(MsgID::BreakReq, std::string(kLongestText + 1, 'x')), engine::Error);
    const auto text = [&](int i) { return std::string(kLongestText, static_cast<char>('a' + i % 26)); };
    for (int i = 0; i < kCount; ++i) MsgProcesser::SendRequest(MsgID::BreakReq, text(i));

    // More than the system's buffers hold, so that sends end part-way; the frames go on.
    WaitForPeer("the buffers to fill", [frames = 2 * kCount]() mutable { return frames-- == 0; });
    for (int i = 0; i < kCount; ++i) {
        ASSERT_EQ(peer->Read(28).substr(0, 8), Hex("fc ff 00 00 c8 02 00 00"));
        ASSERT_TRUE(peer->Read(kLongestText + 2) == '"' + text(i) + '"') << i;
    }
}

TEST_F(TcpClientTest, APeerThatStopsReadingIsGivenUp) {
    engine::Shared<engine::NetworkLimits>().patience = std::chrono::seconds(1);
    Connect();
    const engine::Json body = std::string(65000, 'x');
    for (int i = 0; i < 300; ++i) MsgProcesser::SendRequest(MsgID::BreakReq, body);
    WaitForPeer("the end", [&] { return endings > 0; });
    EXPECT_TRUE(TakeError("timed out"));
    EXPECT_FALSE(Client().Connected());
}

TEST_F(TcpClientTest, ReadsTheSameMessagesHoweverTheyAreCut) {
    const std::string stream = Frame("[1]") + Frame("") + Frame("[2]", kTestType + 0x10000) + Frame(R"({"a":"b"})");
    Connect();
    peer->Write(stream);
    peer->Trickle(stream);
    WaitForBodies(6);
    EXPECT_THAT(bodies, ElementsAre("[1]", "", R"({"a":"b"})", "[1]", "", R"({"a":"b"})"));

    // It fits only if what came before it is moved out of the way.
    const std::string longest = '"' + std::string((1 << 20) - 30, 'x') + '"';
    peer->Write(Frame("1") + Frame(longest) + Frame("2"));
    WaitForBodies(9);
    EXPECT_TRUE(bodies[7] == longest);
    EXPECT_EQ(bodies[8], "2");
}

TEST_F(TcpClientTest, ReadsOnAfterAHandlerFailsAndAfterTheStopNotice) {
    Connect();
    peer->Write(Frame("{oops") + Frame(std::string(100000, '[')) + Frame(R"({"code":"1"})", 11) +
                Frame(R"({"code":1})", 2) + Frame("[3]"));
    WaitForBodies(1);
    EXPECT_THAT(bodies, ElementsAre("[3]"));
    EXPECT_TRUE(TakeError("message 28673"));
    EXPECT_TRUE(TakeError("message 11"));
    EXPECT_TRUE(Client().Connected());
}

TEST_F(TcpClientTest, ABrokenStreamIsLoggedAndEndsTheConnectionOnce) {
    const struct {
        std::string bytes;
        bool closes;
        std::string_view error;
    } cases[] = {
        {Head(0), false, "size of 0"},           {Head(27), false, "size of 27"},
        {Head(-5), false, "size of -5"},         {Head((1 << 20) + 1), false, "size of 1048577"},
        {Head(40), true, "middle of a message"}, {Head(40), false, "timed out"},
    };
    engine::Shared<engine::NetworkLimits>().patience = std::chrono::seconds(1);
    for (const auto& [bytes, closes, error] : cases) {
        Connect();
        endings = 0;
        peer->Write(bytes);
        if (closes) peer.reset();
        WaitForPeer("the end", [&] { return endings > 0; });
        MsgProcesser::HeartBeatSend();
        EXPECT_EQ(peer ? peer->ReadToEnd() : "", "");
        EXPECT_TRUE(TakeError(error)) << error;
        EXPECT_EQ(endings, 1);
    }
}

TEST_F(TcpClientTest, AMessageMustKeepUpTheLeastRateAndMayNotPauseForLong) {
    using namespace std::chrono_literals;
    engine::NetworkLimits& limits = engine::Shared<engine::NetworkLimits>();
    limits.patience = 1s;
    const std::string large = Frame('"' + std::string(60000, 'x') + '"');
    for (const auto& [what, burst, piece, completes] : support::kDripCases) {
        Connect();
        endings = 0;
        peer->Write(std::string_view(large).substr(0, burst));
        const std::chrono::duration<double> took =
            peer->Drip(std::string_view(large).substr(burst), piece, support::kDripPause);
        if (completes) {
            EXPECT_GT(took, limits.patience) << what;
            WaitForBodies(1);
            EXPECT_EQ(bodies.back().size(), 60002u) << what;
        } else {
            EXPECT_TRUE(took >= limits.patience && took < limits.patience + 1s) << what << ": " << took.count();
            WaitForPeer("the end", [&] { return endings > 0; });
            EXPECT_TRUE(TakeError("timed out")) << what;
            EXPECT_EQ(endings, 1) << what;
        }
    }
}

TEST_F(TcpClientTest, AReplyOwedMustBeginWithinThePatienceWhileNothingOwedMayWaitForEver) {
    using namespace std::chrono_literals;
    using Seconds = std::chrono::duration<double>;
    const Seconds patience = engine::Shared<engine::NetworkLimits>().patience = 1s;
    const struct {
        std::string_view what;
        bool loginAnswered;
        int requests;  // sent once the login is answered
        int answered;  // of them, half the patience after they are sent
        std::optional<Seconds> endsAfter;
    } cases[] = {
        {"the login, unanswered", false, 0, 0, patience},
        {"nothing owed", true, 0, 0, std::nullopt},
        {"every request answered", true, 2, 2, std::nullopt},
        {"one of two answered: the second's clock starts with the first reply", true, 2, 1, patience * 1.5},
    };
    for (const auto& [what, loginAnswered, requests, answered, endsAfter] : cases) {
        auto start = std::chrono::steady_clock::now();
        Connect();
        endings = 0;
        Client().Register(kTestType, [this](const std::string& message) {
            bodies.push_back(MsgProcesser::Deserialize(message).Dump());
            NoteReply();
        });
        if (loginAnswered) {
            peer->Write(Frame("[0]"));
            WaitForBodies(bodies.size() + 1);
            start = std::chrono::steady_clock::now();
            for (int request = 0; request < requests; ++request) SendRequest(MsgID::GetAllPostsReq);
            WaitForPeer("half the patience", [&] { return std::chrono::steady_clock::now() >= start + patience / 2; });
            for (int reply = 0; reply < answered; ++reply) peer->Write(Frame("[1]"));
        }
        const auto lastLook = start + endsAfter.value_or(patience * 2.5) + 1s;
        WaitForPeer("the end", [&] { return endings > 0 || std::chrono::steady_clock::now() >= lastLook; });
        const Seconds took = std::chrono::steady_clock::now() - start;
        if (endsAfter) {
            EXPECT_TRUE(took >= *endsAfter && took < *endsAfter + 1s) << what << ": " << took.count();
            EXPECT_TRUE(TakeError("is broken: Connection timed out")) << what;
            EXPECT_EQ(endings, 1) << what;
        } else {
            EXPECT_TRUE(endings == 0 && Client().Connected()) << what;
        }
    }
}

TEST_F(TcpClientTest, AConnectThatHangsFailsWithinThePatience) {
    using namespace std::chrono_literals;
    engine::Shared<engine::NetworkLimits>().patience = 1s;
    const FullPort full;
    Client().onConnectionEnded = [this] { ++endings; };
    Settings().m_ReflectionServerPort = std::to_string(full.Port());
    const auto asked = std::chrono::steady_clock::now();
    Client().Init();
    WaitForPeer("the connect to fail", [&] { return endings > 0; });
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - asked;
    EXPECT_TRUE(took >= 1s && took < 2s) << took.count();
    EXPECT_TRUE(TakeError("Cannot connect") && Logged("timed out"));
    EXPECT_FALSE(Client().Connected());
}

TEST_F(TcpClientTest, AClosedOrRefusedConnectionIsNoticedAndNotRetried) {
    Connect();
    peer.reset();
    WaitForPeer("the end", [&] { return endings == 1; });
    EXPECT_FALSE(Client().Connected());
    EXPECT_TRUE(server.StaysQuiet());

    const support::PeerListener deaf(*this, false);
    Settings().m_ReflectionServerPort = std::to_string(deaf.Port());
    Client().Init();
    WaitForPeer("the refusal", [&] { return endings == 2; });
    EXPECT_TRUE(TakeError("Cannot connect"));

    Settings().m_ReflectionServerPort = "70000";
    Client().Init();
    EXPECT_TRUE(endings == 3 && TakeError("not a port"));
    Settings().m_ReflectionServerPort = "x";
    EXPECT_THROW(Client().Init(), engine::Error);
}

TEST_F(TcpClientTest, ASecondInitSilencesTheFirstConnectionEvenFromItsOwnHandler) {
    Connect();
    Client().Register(kTestType + 0x10001, [](const std::string&) { Client().Init(); });
    peer->Write(Frame("", kTestType + 1) + Frame("[1]"));
    EXPECT_EQ(peer->ReadToEnd(), "");
    EXPECT_EQ(server.Accept()->ReadThrough("}"), login);
    EXPECT_TRUE(bodies.empty());
    EXPECT_EQ(endings, 0);
}

TEST_F(TcpClientTest, ClientsAndTheEngineCanEndWithCompletionsInFlight) {
    for (int frames = 0; frames < 40; ++frames) {
        TcpClient client;
        client.Connect("127.0.0.1", server.Port(), [&client](bool) { client.Send(std::string(60000, 'x'), 60000); });
        if (frames % 2) server.Accept()->Write(Frame("1"));
        Step(frames % 5);
        client.Close();
    }
    Client().Init();
    Restart();
}

TEST_F(TcpClientTest, AnActiveClientBeatsAndConnectsAgain) {
    struct Beating : ActiveClient {
        void OnConnected() override { client.Send("hello", 5); }
        void SendHeartbeat() override { client.Send("beat", 4); }
    };
    const auto active = engine::Object::Create()->Add<Beating>();
    active->heartbeatInterval = 0.02f;
    active->Connect("127.0.0.1", server.Port());
    for (int connection = 0; connection < 2; ++connection) EXPECT_EQ(server.Accept()->Read(9), "hellobeat");
    active->Disconnect();
    TakeError("is broken");  // a beat may cross the peer's close
}

TEST_F(TcpClientTest, AReaderRefusesToReadPastItsBytes) {
    const std::string bytes = Hex("fe ff 01 02 00 00 61 62");
    ProtocolBase::Message reader(bytes);
    EXPECT_THROW(reader.ReadHead(), engine::Error);
    EXPECT_TRUE(TakeError("Message read type:msgHead  error, buff too short"));
    EXPECT_EQ(reader.ReadShort(), -2);
    EXPECT_EQ(reader.ReadInt(), 513);
    EXPECT_THROW(reader.ReadInt(), engine::Error);
    EXPECT_THROW(reader.ReadString(std::string::npos), engine::Error);
    EXPECT_EQ(reader.ReadBytes(2), "ab");
    EXPECT_THROW(ProtocolBase::BytesToStruct<std::int16_t>(bytes, 9), engine::Error);
}

}  // namespace
}  // namespace torvi
