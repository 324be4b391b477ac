#include "data/language/string_id_table.h"
#include "engine/core/text.h"
#include "online/console/xbox_sdk.h"
#include "online/online_fixture.h"
#include "online/passport/passport_account.h"
#include "online/passport/passport_server.h"
#include "online/passport/user_passport_data.h"
#include "online/payments/passport_pay.h"

namespace torvi::PP {
namespace {

using support::HttpCall;
using Account = PassportAccount;
using Pay = PassportPay;

constexpr std::string_view kRecord = R"({"returnCode":0,"returnObjs":{"key":"secret"}})";

class PassportTest : public OnlineTest {
protected:
    CallbackData Answer() {
        WaitForPeer("the callback", [this] { return !replies.empty(); });
        Step();
        EXPECT_EQ(replies.size(), 1u);
        return std::exchange(replies, {}).front();
    }
    /// Answers the next request, and gives its body without the quotes around its texts.
    std::string Serve(std::string_view reply) {
        HttpCall call(server);
        EXPECT_EQ(call.method + call.target + call.headers["content-type"], "POST/httpService.doApplication/json");
        call.Reply(reply);
        return engine::ReplaceAll(call.body, "\"", "");
    }
    void ExpectPauseOfThreeSeconds() {
        EXPECT_TRUE(server.StaysQuiet());
        StepSeconds(2.8);
        EXPECT_TRUE(server.StaysQuiet());
        EXPECT_TRUE(replies.empty() && !Ui().TopMessageBox());
        StepSeconds(0.2);
    }

    std::vector<CallbackData> replies;
    const PassportCallback keep = [this](const CallbackData& reply) { replies.push_back(reply); };
};

TEST_F(PassportTest, EveryServiceSendsItsMembersInOrderAndTakesItsOwnCodesForSuccess) {
    const auto both = engine::Json::Object({{"productId", "P"}, {"gameRoleId", 5}});
    const struct {
        std::function<void()> start;
        std::string_view service, parameters, code = "0";
    } services[] = {
        {[&] { Account::LoginByUdid(keep); }, "startGameJson", "udid:U,gameName:G"},
        {[&] { Account::LoginByUserName("N", "P", keep); }, "login",
         "userPassword:P,userName:N,gameName:G,udid:U,clientType:C,releaseChannel:R,locale:L"},
        {[&] { Account::RegistUserName("N", "P", "S", "H", "A", keep); }, "activeGame",
         "userPassword:P,userName:N,gameName:G,udid:U,clientType:C,releaseChannel:R,locale:L,captchaChallenge:H,"
         "captchaResponse:A,selGsId:S"},
        {[&] { Account::checkUserActiveResult("N", "P", keep); }, "checkUserActiveResult",
         "userName:N,userPassword:P,gameName:G,udid:U"},
        {[&] { Account::CheckGameActivatedByUdid("N", keep); }, "checkGameActivatedByUdid",
         "userName:N,gameName:G,udid:U", "90405"},
        {[&] { Account::ChangePwd("N", "O", "P", keep); }, "changePwd",
         "userPassword:O,newPassword:P,userName:N,udid:U,clientType:C,releaseChannel:R,locale:L"},
        {[&] { Account::ForgetPwd("N", keep); }, "forgetPwd",
         "userName:N,gameName:G,udid:U,clientType:C,releaseChannel:R,locale:L"},
        {[&] { Account::BindEmail("N", "P", "E", keep); }, "bindEmail",
         "userName:N,gameName:G,udid:U,userPassword:P,newEmail:E,locale:L"},
        {[&] { Account::CheckEmailIsExists({}, keep); }, "checkEmailIsExists", "userName:null", "\"61102\""},
        {[&] { Account::CheckCaptcha("H", "A", keep); }, "checkCaptcha",
         "udid:U,gameName:G,locale:L,captchaChallenge:H,captchaResponse:A"},
        {[&] { Account::GetServerList(keep); }, "getLoginGameServers", "udid:U,gameName:G,locale:L"},
        {[&] { Account::LoginBy360("I", "T", keep); }, "startGameJson",
         "udid:U,gameName:G,userId:I,loginType:qihoo360,accessToken:T"},
        {[&] { Account::fetch360Token("A", keep); }, "fetch360Token", "gameName:G,authorizationCode:A"},
        {[&] { Pay::GetPayChannels(keep); }, "getPayChannel",
         "gameName:G,udid:U,locale:L,clientType:C,releaseChannel:R"},
        {[&] { Pay::GetProductsForChannel("I", keep); }, "getPayChannelProduct",
         "gameName:G,udid:U,locale:L,clientType:C,releaseChannel:R,pcId:I"},
        {[&] { Pay::YiBaoPay("A", "W", "5", "P", "H", keep); }, "yeepayJson",
         "udid:U,gameName:G,quantity:5,pa8CardNo:A,pa9CardPwd:W,pa7CardAmt:5,productId:P,payChannel:H"},
        {[&] { Pay::OnMSPayPurchased(both, keep); }, "InWpPayService",
         "udid:U,gameName:G,gameRoleId:5,clientType:C,releaseChannel:R,locale:L", "92103"},
        {[&] { Pay::sendAppleIapToPassport("T", "Y", "P", keep); }, "inAppPurchaseJson",
         "udid:U,gameName:G,locale:L,clientType:C,token:T,currency:Y,productId:P,idfa:"},
        {[&] { Pay::OnGooglePlayPurchased("P", "S", "D", keep); }, "inGooglePurchaseJson",
         "udid:U,gameName:G,productId:P,locale:L,clientType:android,releaseChannel:googlePlay,paymentType:InGoogle,"
         "signature:S,signedData:D"},
    };
    for (const auto& [start, service, parameters, code] : services) {
        SCOPED_TRACE(service);
        start();
        EXPECT_EQ(Serve(fmt::format(R"({{"returnCode":{},"returnObjs":{{"key":"secret"}}}})", code)),
                  fmt::format("{{callPara:{{{}}},serviceName:{}}}", parameters, service));
        EXPECT_TRUE(Answer().Success());
        EXPECT_FALSE(Ui().TopMessageBox());

        start();
        Serve(R"({"returnCode":7})");
        EXPECT_FALSE(Answer().Success());
        EXPECT_TRUE(DismissBox(UIString("passport_svrerror")));
    }
    EXPECT_FALSE(Logged("secret"));
}

TEST_F(PassportTest, TheTransportBoxComesBeforeTheCallbackAndARefusalsAfterIt) {
    const struct {
        std::string_view body;
        int status;
        std::string_view code, box;
    } cases[] = {{"{}", 503, "-1", "http_io"},
                 {"", 200, "-2", "http_io"},
                 {"<html>", 200, "-2", "http_io"},
                 {R"({"returnCode":"7"})", 200, "7", "passport_svrerror"}};
    for (const auto& [body, status, code, box] : cases) {
        bool boxWasOpen = false;
        Account::GetServerList([&](const CallbackData& reply) {
            boxWasOpen = static_cast<bool>(Ui().TopMessageBox());
            keep(reply);
        });
        HttpCall(server).Reply(body, "", status);
        EXPECT_EQ(Answer().ReturnCode(), code);
        EXPECT_EQ(boxWasOpen, box == "http_io");
        EXPECT_EQ(TakeError(""), box == "http_io");
        EXPECT_TRUE(DismissBox(UIString(box)));
    }

    // Without settings the address is relative, and must not be taken for a host.
    PassportServer::Current() = {};
    Account::GetServerList(keep);
    EXPECT_EQ(Answer().res, -1);
    EXPECT_TRUE(TakeError("Not an http"));
}

TEST_F(PassportTest, ADeviceLoginAsksAgainUntilItHasARecord) {
    Account::LoginByUdid(keep);
    for (const std::string_view reply : {"{}", R"({"returnCode":"0","returnObjs":null})"}) {
        Serve(reply);
        ExpectPauseOfThreeSeconds();
    }
    Serve(kRecord);
    EXPECT_TRUE(Answer().Success());
    EXPECT_EQ(UserPassportData::Key(), "secret");
}

TEST_F(PassportTest, AnUnknownNameIsRegisteredAndPolledUntilItIsActive) {
    Account::LoginByUserName("N", "P", keep);
    Serve(R"({"returnCode":90204})");
    EXPECT_THAT(Serve("{}"),
                testing::EndsWith("captchaChallenge:null,captchaResponse:null,selGsId:null},serviceName:activeGame}"));
    for (const std::string_view reply :
         {std::string_view(R"({"returnCode":90401,"returnObjs":{}})"), {"{}"}, kRecord}) {
        ExpectPauseOfThreeSeconds();
        EXPECT_THAT(Serve(reply), testing::HasSubstr("checkUserActiveResult"));
    }
    EXPECT_TRUE(Answer().Success());
    EXPECT_TRUE(UserPassportData::hasPassPort());
}

TEST_F(PassportTest, ARecordWithoutAKeyFailsTheLogin) {
    Account::LoginByUdid(keep);
    Serve(R"({"returnCode":0,"returnObjs":{"U_ID":"7"}})");
    EXPECT_FALSE(Answer().Success());
    EXPECT_TRUE(TakeError("no key"));
}

TEST_F(PassportTest, OnlyOneCodeMarksTheEmailAsBound) {
    UserPassportData::writePassPort(R"({"key":"k","uEmailState":0})");
    for (const int code : {61100, 61101}) {
        Account::CheckEmailIsExists("N", keep);
        Serve(fmt::format(R"({{"returnCode":{}}})", code));
        EXPECT_TRUE(Answer().Success());
        EXPECT_EQ(UserPassportData::hasBindEmail(), code == 61101);
    }
}

TEST_F(PassportTest, ConsoleCallsNeedASignedInUser) {
    Account::LoginByXbox(keep);
    Pay::OnXboxPurchased();
    EXPECT_FALSE(Answer().Success());
    EXPECT_TRUE(TakeError("No console user") && server.StaysQuiet());

    Settings().m_strTestUDID = "xboxab";
    XBoxSDK::Instance().Login(nullptr);
    const std::string passportUrl = "passportUrl:" + server.Url() + "httpService.do";
    Account::LoginByXbox(keep);
    Serve("{}");
    ExpectPauseOfThreeSeconds();
    EXPECT_EQ(Serve(kRecord),
              "{callPara:{udid:U,gameName:G,locale:L,userHash:null,xuid:null,gamertag:Test_AB,userId:AB,loginType:xbox,"
              "username:AB}," +
                  passportUrl + ",serviceName:startGameJson}");
    EXPECT_TRUE(Answer().Success());

    Pay::OnXboxPurchased();
    HttpCall report(server);
    EXPECT_EQ(report.target, "/UserService.svc/Inventory");
    EXPECT_EQ(engine::ReplaceAll(report.body, "\"", ""),
              "{callPara:{udid:U,gameName:G,userHash:null,xuid:null,gamertag:Test_AB,locale:L,releaseChannel:R,version:"
              "1.2.0}," +
                  passportUrl + "}");
    report.Reply(R"({"returnCode":7})");
    EXPECT_TRUE(server.StaysQuiet() && !Ui().TopMessageBox());
}

TEST_F(PassportTest, AConsoleProfileIsLookedUpAtTheDelegateService) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {R"({"profileUsers":[{"settings":[{"id":"Gamertag","value":"a"},{"id":"Gamertag","value":"b"},{"id":"X"}]}]})",
         "9:b"},
        {R"({"profileUsers":[{"settings":[]}]})", "9:"},
        {R"({"profileUsers":[]})", "none"},
        {R"({"profileUsers":[{}]})", "none"},
        {"{}", "none"},
        {"<html>", "none"},
    };
    for (const auto& [reply, expected] : cases) {
        std::string found;
        XBoxSDK::Instance().GetUserProfile("9", [&found](const std::optional<XBoxSDK::UserProfile>& profile) {
            found = profile ? profile->XboxUserId + ":" + profile->Gamertag : "none";
        });
        HttpCall call(server);
        EXPECT_EQ(call.target + call.body, R"(/UserService.svc/Profile{"callPara":{"xuid":"9"}})");
        call.Reply(reply);
        WaitForPeer("the profile", [&] { return !found.empty(); });
        EXPECT_EQ(found, expected);
    }
}

}  // namespace
}  // namespace torvi::PP
