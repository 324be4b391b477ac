/*
 * Tests the client's requests to the game server against a real local peer: signing, cookies,
 * redirects, broken or slow replies, the reply filter and the login. A test usually calls Ask,
 * which sends a request and takes it up on the server side, then replies and calls Answer for the
 * one response the game received. Signed bodies are unpacked and gzip replies made by a separate
 * tool, so an error shared by the game's own two directions cannot hide.
 */
#include "online/http/game_server.h"

#include "engine/net/limits.h"
#include "engine/platform/preferences.h"
#include "framework/windows/ui_notice.h"
#include "online/http/web_request.h"
#include "online/online_fixture.h"
#include "online/passport/user_passport_data.h"
#include "online/peer_tool.h"

namespace torvi {
namespace {

using engine::Json;
using support::HttpCall;
using Response = GameServer::Response;

class GameServerTest : public OnlineTest {
protected:
    GameServer::OnResponse Keep() {
        return [this](const Response& response) { responses.push_back(response); };
    }
    HttpCall Ask(const std::string& operation = "a.php?do=A", engine::Form form = {}) {
        // The callback notes its response in the fixture, so what Ask sends has to be collected by
        // Answer before the next request.
        GameServer::Instance()->Request(operation, std::move(form), Keep());
        return HttpCall(server);
    }
    Response Answer() {
        WaitForPeer("the response", [this] { return !responses.empty(); });
        // One step more gives a wrongly repeated callback the chance to show up in the count
        // below. The list is then emptied for the next request.
        Step();
        EXPECT_EQ(responses.size(), 1u);
        return std::exchange(responses, {}).front();
    }

    std::vector<Response> responses;
};

TEST_F(GameServerTest, AnIndependentServerCanCheckAndUnpackTheSignedBody) {
    Settings().m_strEncryptionKey = "pepper";
    std::vector<int> numbers;
    for (int i = 0; i < 2; ++i) {
        // The query moves into the signed body, so the target is the bare /user.php, and what
        // follows the second question mark is lost.
        HttpCall call = Ask("user.php?do=EditFresh?dropped", engine::Form().AddField("Fresh Step", "1_21&=中+"));
        EXPECT_EQ(call.method + call.target, "POST/user.php");
        EXPECT_EQ(call.headers["content-type"], "application/x-www-form-urlencoded");
        const std::string content = PeerTool("unsign pepper", call.body);
        // Three characters are skipped for "&v=", and stoi stops at the next ampersand.
        numbers.push_back(std::stoi(content.substr(content.find("&v=") + 3)));
        EXPECT_EQ(content, fmt::format(R"({{"query":"do=EditFresh&v={}&{}","Fresh Step":"1_21&=\u4E2D+",)"
                                       R"("pvpNewVersion":"1","OpenCardChip":"1"}})",
                                       numbers.back(), Settings().Param()));

        call.Reply(PeerTool("gzip", R"({"status":"1","data":[7]})"), "Content-Encoding: gzip\r\n");
        EXPECT_EQ(engine::Require(Answer().Body(), "the body")["data"].Dump(), "[7]");
    }
    EXPECT_TRUE(numbers[0] >= 1000 && numbers[0] <= 9998);
    // The number rises by one with each request. As the first is at most 9998, the second still
    // has four digits.
    EXPECT_EQ(numbers[1], numbers[0] + 1);
}

TEST_F(GameServerTest, UnsignedRequestsCarryTheQueryInTheAddress) {
    // Without signing, the query and its v stay in the address, and the form is sent URL-encoded,
    // with the blank in "a b" as a plus sign.
    GameServer::Instance()->Request("a.php?do=A", engine::Form().AddField("x", "a b"), nullptr, true, false);
    const HttpCall plain(server);
    EXPECT_THAT(plain.target, testing::StartsWith("/a.php?do=A&v="));
    EXPECT_EQ(plain.body, "x=a+b&pvpNewVersion=1&OpenCardChip=1");

    // The peer speaks no TLS, so all that shows of this request is its address.
    GameServer::Instance()->RequestNoFilter(fmt::format("HTTPS://127.0.0.1:{}/a.php?do=A", server.Port()), {}, Keep());
    // A TLS connection opens with a handshake record, whose first byte is 0x16. Seeing it proves
    // that the scheme was recognised even in capitals.
    EXPECT_EQ(server.Accept()->Read(1), "\x16");
    EXPECT_THAT(Answer().m_strRequestURL, testing::HasSubstr("/a.php?do=A&v="));

    Settings().bConsole = true;
    EXPECT_EQ(Ask().method, "GET");
    // An operation without a query is refused with an exception.
    EXPECT_THROW(GameServer::Instance()->Request("a.php", {}, Keep()), engine::Error);
}

TEST_F(GameServerTest, TheCookieIsKeptEncryptedAndSharedWithTheGameServerOnly) {
    // A cookie stored in plain text is still read and sent; the one that replaces it must be
    // stored encrypted.
    engine::Prefs().SetString("Cookie:GS", "sid=plain");
    HttpCall first = Ask();
    EXPECT_EQ(first.headers["cookie"], "sid=plain");
    first.Reply("{}", "set-cookie: sid=biscuit\r\n");
    Answer();
    EXPECT_FALSE(StoredInTheClear("biscuit"));

    // The cookie in a reply that no callback waits for is not taken over, as the last line of the
    // test shows.
    GameServer::Instance()->Request("a.php?do=Unheard", {}, nullptr);
    HttpCall(server).Reply("{}", "Set-Cookie: sid=ignored\r\n");
    // localhost reaches the same server under another host name, which is enough to count as
    // foreign: no cookie is sent there and none is accepted.
    HttpCall foreign = Ask(fmt::format("http://localhost:{}/a.php?do=A", server.Port()));
    EXPECT_FALSE(foreign.headers.contains("cookie"));
    foreign.Reply("{}", "Set-Cookie: sid=foreign\r\n");
    Answer();

    SetUp();
    // The redirect leads from the game server to the foreign name. It is followed, but the cookie
    // must not travel along, nor may the new one replace it.
    Ask().Reply("", fmt::format("Location: http://localhost:{}/elsewhere\r\n", server.Port()), 302);
    HttpCall redirected(server);
    EXPECT_FALSE(redirected.headers.contains("cookie"));
    redirected.Reply("{}", "Set-Cookie: sid=foreign\r\n");
    Answer();
    EXPECT_EQ(Ask().headers["cookie"], "sid=biscuit");
}

TEST_F(GameServerTest, HostileRepliesAreLoggedAndAnsweredOnceWithoutABody) {
    // The body is sound JSON with a good status, yet the HTTP status decides.
    Ask().Reply(R"({"status":1})", "", 500);
    EXPECT_EQ(Answer().ErrorMessage(), "HTTP status 500");
    EXPECT_TRUE(TakeError("HTTP status 500"));  // only the first failure reaches the engine's log

    const std::string_view zipped = "Content-Encoding: gzip\r\n";
    const std::string sound = PeerTool("gzip", R"({"status":1})");
    // In turn: broken JSON, nesting 100000 deep, a gzip stream without the last four bytes of its
    // trailer, and a small one that unpacks to over 20 MiB.
    const std::pair<std::string, std::string_view> unreadable[] = {
        {"{oops", ""},
        {std::string(100000, '['), ""},
        {sound.substr(0, sound.size() - 4), zipped},
        {PeerTool("gzip", std::string(20 << 20, ' ') + "{}"), zipped},
    };
    for (const auto& [body, headers] : unreadable) {
        Ask().Reply(body, headers);
        const Response response = Answer();
        // The transfer itself worked, so there is no message, but the response still counts as a
        // network error.
        EXPECT_TRUE(response.NetError() && response.ErrorMessage().empty() && TakeError("unreadable"));
    }

    // 9 MiB sent without compression are over the limit for the reply itself.
    Ask().Reply(std::string(9 << 20, ' '));
    EXPECT_EQ(Answer().ErrorMessage(), "The reply is too large");
    // The header promises 99 bytes and only two follow; the short body must not pass as a complete
    // reply.
    Ask().connection->Write("HTTP/1.1 200 OK\r\nContent-Length: 99\r\n\r\n{}");
    EXPECT_TRUE(Answer().NetError());

    engine::Shared<engine::NetworkLimits>().patience = std::chrono::seconds(1);
    Settings().bConsole = true;
    // The call is kept in a variable so that the connection stays open and silent, and the timeout
    // has to end the request.
    const HttpCall stalled = Ask();
    EXPECT_THAT(Answer().ErrorMessage(), testing::HasSubstr("Timeout"));
}

TEST_F(GameServerTest, AReplyMustKeepUpTheLeastRateAndMayNotPauseForLong) {
    using namespace std::chrono_literals;
    using Seconds = std::chrono::duration<double>;
    engine::NetworkLimits& limits = engine::Shared<engine::NetworkLimits>();
    // Patience is cut to one second so that the slow replies can outlast it within a short test.
    limits.patience = 1s;
    const auto reply = [](std::string_view content) {
        return fmt::format("HTTP/1.1 200 OK\r\nContent-Length: {}\r\n\r\n{}", content.size(), content);
    };
    const std::string large = R"({"status":1,"pad":")" + std::string(60000, 'x') + R"("})";
    for (const auto& [what, burst, piece, completes] : support::kDripCases) {
        const std::string bytes = reply(large);
        const HttpCall call = Ask();
        // The burst is counted from the start of the HTTP header, and the rest follows in pieces
        // with a pause between them.
        call.connection->Write(std::string_view(bytes).substr(0, burst));
        const Seconds took = call.connection->Drip(std::string_view(bytes).substr(burst), piece, support::kDripPause);
        const Response response = Answer();
        if (completes) {
            // A reply that keeps up the rate may take longer than the patience in all; the limit
            // is not one on the whole transfer.
            EXPECT_GT(took, limits.patience) << what;
            EXPECT_EQ(engine::Require(response.Body(), "the body")["pad"].AsString().size(), 60000u) << what;
        } else {
            // A reply that is too slow must be given up after one second at the earliest and
            // before two have passed.
            EXPECT_TRUE(took >= limits.patience && took < limits.patience + 1s) << what << ": " << took.count();
            EXPECT_THAT(response.ErrorMessage(), testing::HasSubstr("Timeout")) << what;
        }
    }
    EXPECT_TRUE(TakeError("Timeout"));  // only the first failure reaches the engine's log
}

TEST_F(GameServerTest, TheFilterShowsAchievementsAndChecksTheVersion) {
    const std::string reply = R"({"ret":0,"AchievementInfos":[{"Name":"Early bird"}],"version":{"http":"12"}})";
    // Without the filter the achievement in the reply brings up no notice.
    GameServer::Instance()->RequestNoFilter("a.php?do=A", {}, Keep());
    HttpCall(server).Reply(reply);
    Answer();
    EXPECT_FALSE(engine::FindComponent<UINotice>());

    // Given as a full address, the request passes the filter and shows the notice, but its version
    // is not adopted. The relative one below sets it to 12, from the text "12".
    Ask(server.Url() + "a.php?do=A").Reply(reply);
    Answer();
    EXPECT_TRUE(engine::FindComponent<UINotice>());
    EXPECT_NE(Settings().HttpVersion, 12);

    Ask().Reply(reply);
    Answer();
    EXPECT_EQ(Settings().HttpVersion, 12);

    // A version without its http entry is logged as an error but does not spoil the response.
    Ask().Reply(R"({"ret":0,"version":{}})");
    EXPECT_TRUE(Answer().Success());
    EXPECT_TRUE(TakeError("\"http\""));
}

TEST_F(GameServerTest, AResponseReadsItsBody) {
    // An empty second text stands for success. A status of 1 counts as a number or as text, and so
    // does a ret of 0. Of the two message keys, message goes before msg. The last row is 2^32 + 1,
    // which would become a good status of 1 if it were cut to 32 bits.
    const std::pair<std::string_view, std::string_view> errors[] = {
        {R"({"status":"1","msg":"m"})", ""},
        {R"({"ret":0,"status":0})", ""},
        {"{}", "Unkown error."},
        {R"({"ret":3,"msg":"m"})", "m"},
        {R"({"msg":"m","message":"M"})", "M"},
        // A status or ret that is no 32-bit integer is a failure, not an error.
        {R"({"status":"ok","msg":"m"})", "m"},
        {R"({"status":{"http":9},"ret":[0]})", "Unkown error."},
        {R"({"status":1.5,"ret":true})", "Unkown error."},
        {R"({"status":4294967297})", "Unkown error."},
    };
    // One object serves all the rows, so Init must leave nothing behind from the body before.
    Response response;
    for (const auto& [body, error] : errors) {
        response.Init(Json::Parse(body));
        EXPECT_EQ(response.ErrorMessage(), error) << body;
        EXPECT_EQ(response.Success(), error.empty()) << body;
    }
    // The server's time has six parts without leading zeros; with only three of them, reading it
    // throws, as does asking for data that the body lacks.
    response.Init(Json::Parse(R"({"servertime":"2015-3-9-8-5-30","type":4})"));
    EXPECT_EQ(response.ServerTime(), engine::DateTime(2015, 3, 9, 8, 5, 30));
    EXPECT_EQ(response.ErrorType(), "4");
    response.Init(Json::Parse(R"({"status":1,"servertime":"2015-3-9"})"));
    EXPECT_THROW(response.ServerTime(), engine::Error);
    EXPECT_THROW(response.Data(), engine::Error);
}

TEST_F(GameServerTest, TheLoginGoesToTheServerOfThePassportRecord) {
    // No server answers to this name, so the login can arrive only if the address is taken from
    // the record's GS_IP.
    Settings().GameServerHost = "nowhere";
    Settings().m_strEncryptionKey = "pepper";
    UserPassportData::writePassPort(
        fmt::format(R"({{"key":"K","U_ID":7,"userName":"N","timestamp":"T","GS_IP":"{}"}})", server.Url()));
    GameServer::Instance()->Login(Keep());
    HttpCall call(server);
    EXPECT_EQ(call.target, "/login.php");
    // The record's timestamp goes out as time, and its numeric U_ID as text.
    EXPECT_THAT(
        PeerTool("unsign pepper", call.body),
        testing::HasSubstr(
            R"("Udid":"U","time":"T","UserName":"N","Origin":"WP8","key":"K","Password":"7","Devicetoken":"")"));
    call.Reply(R"({"status":1})");
    EXPECT_TRUE(Answer().Success());

    // The login's own line of log must not keep a reply that it cannot judge from the caller.
    GameServer::Instance()->Login(Keep());
    HttpCall(server).Reply(R"({"status":{"http":9}})");
    EXPECT_FALSE(Answer().Success());
}

TEST_F(GameServerTest, WebRequestsAddOnlyWhatTheyAreAsked) {
    std::vector<std::string> addresses;
    const auto note = [&addresses](const engine::HttpTransfer& www) { addresses.push_back(www.url); };
    // The bare name is completed with the server's address, and nothing such as v is appended to
    // it.
    WebRequest::GetUrl("news.txt", note);
    EXPECT_EQ(HttpCall(server).target, "/news.txt");
    WebRequest::PostUrl(server.Url(), "bytes", note);
    EXPECT_FALSE(HttpCall(server).headers.contains("content-type"));

    const std::string secure = fmt::format("https://127.0.0.1:{}/", server.Port());
    WebRequest::GetUrl(secure, note);
    // The peer accepts but does not speak TLS, so this request fails; its callback must come all
    // the same.
    server.Accept();
    WaitForPeer("three callbacks", [&] { return addresses.size() == 3; });
    // The callbacks may arrive in another order than the requests, so the test only looks for the
    // address among them.
    EXPECT_THAT(addresses, testing::Contains(secure));
}

}  // namespace
}  // namespace torvi
