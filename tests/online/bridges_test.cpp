/*
 * Exercises the bridges to phone, console and desktop services: payments, provider login, sharing,
 * opening addresses and console storage. On the phone side a RecordingBridge notes outgoing calls
 * as text, while NativeBridge::Deliver plays the phone's answer, so a test runs as call, delivery,
 * then a check of calls, answers and log. The desktop tests put a small script named xdg-open on
 * the PATH and read what it wrote. Secrets in orders and logins must stay out of the log.
 */
#include <csignal>
#include <cstdint>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <unistd.h>

#include "data/language/string_id_table.h"
#include "engine/core/text.h"
#include "engine/platform/address_opener.h"
#include "engine/platform/key_store.h"
#include "engine/platform/preferences.h"
#include "framework/debug_log.h"
#include "online/bridges/sharing.h"
#include "online/bridges/tencent_sdk.h"
#include "online/bridges/web_plugin.h"
#include "online/console/xbox_sdk.h"
#include "online/online_fixture.h"
#include "online/payments/google_play_billing_plugin.h"
#include "online/payments/order_plugins.h"
#include "online/payments/passport_pay.h"

namespace torvi {
namespace {

using engine::NativeBridge;
using testing::ElementsAre;
using testing::EndsWith;

class BridgesTest : public OnlineTest {
protected:
    std::vector<std::string> answers;
    // Answers are kept as text in the order of their arrival, so one comparison covers content,
    // order and number. The callback holds this fixture, which must outlive it.
    const TencentSDK::OnAnswer keep = [this](const engine::Json& answer) { answers.push_back(answer.Dump()); };
};

TEST_F(BridgesTest, APurchaseIsConsumedOnlyOnceItIsVerified) {
    RecordingBridge& phone = RecordingBridge::Install();
    Settings().m_googleBillingKey = "public";
    GooglePlayBillingPlugin::Instance()->initGooglePlayBillingV3();
    GooglePlayBillingPlugin::Instance()->requestBuyItem("gems");
    EXPECT_THAT(phone.TakeCalls(),
                ElementsAre(R"(com.korvostudio.KorvoMainActivity.current.initGooglePlayBilling("public", true))",
                            R"(com.korvostudio.KorvoMainActivity.billing.requestBuyInappItem("gems"))"));

    // Plays one purchase from the phone's message to the server's verdict. The message splits at
    // its first two bars only: item "gems", signature "proof", and the rest, "a|b", as signed data
    // with its own bar intact. The loading box has to stay up until the verdict is in.
    const auto buy = [this](std::string_view verdict) {
        NativeBridge::Deliver("GooglePlayBillingPlugin", "sendAppBoughtItemSuccess", "gems|proof|a|b");
        EXPECT_TRUE(Ui().inLoading());
        support::HttpCall call(server);
        EXPECT_THAT(call.body, testing::HasSubstr(R"("signature":"proof","signedData":"a|b")"));
        call.Reply(verdict);
        WaitForPeer("the loading box to go", [] { return !Ui().inLoading(); });
    };
    buy(R"({"returnCode":7})");
    EXPECT_TRUE(DismissBox(UIString("passport_svrerror")));
    EXPECT_TRUE(DismissBox("Game server error!"));
    EXPECT_TRUE(DismissBox("sendAppBoughtItemSuccess: gems"));
    // A refused purchase must not be consumed, so the phone gets no call at all.
    EXPECT_THAT(phone.TakeCalls(), ElementsAre());

    GooglePlayBillingPlugin::Instance()->debug = false;
    // Two fields are too few for a purchase. Only the complete one that follows may lead to a
    // consume call, and no message box may remain.
    NativeBridge::Deliver("GooglePlayBillingPlugin", "sendAppBoughtItemSuccess", "gems|too short");
    buy("{}");
    EXPECT_THAT(phone.TakeCalls(), ElementsAre(EndsWith(R"(billing.consumeAsync("gems"))")));
    EXPECT_FALSE(Ui().TopMessageBox());
}

TEST_F(BridgesTest, OrdersAndAddressesReachThePhoneAndNotTheLog) {
    RecordingBridge& phone = RecordingBridge::Install();
    AlipayPlugin::Instance()->payByAlipay("sign=secret");
    PayEcoPlugins::Instance()->payByEco("sign=secret");
    WebPlugin::OpenWebBrowser("page");
    EXPECT_EQ(DevicePlugin::Instance()->getDeviceUniqueId(), "answer");
    // The product id "a&b=c" must arrive as a%26b%3dc; unescaped, it would split into further
    // parameters of the address.
    PP::PassportPay::WebPay("TENPAY_WEB", "a&b=c");
    EXPECT_THAT(phone.TakeCalls(),
                ElementsAre(R"(com.korvostudio.alipayplugin.alipayInterface.mInterface.PayAlipay("sign=secret"))",
                            R"(com.korvostudio.VUNK.VUNKInterface.mInterface.payByPayeco("sign=secret"))",
                            EndsWith(R"(Activity.current.OpenWebBrowser("page"))"),
                            EndsWith("Activity.current.getAndroidDeviceImei()"),
                            "com.Tamsa.Bridge.BridgeInterFace.current.OpenWebView(\"" + server.Url() +
                                "pay.do?udid=U&gameName=G&productId=a%26b%3dc&payment_channel=Tenpay&clientType=C&"
                                "releaseChannel=R&locale=L\")"));
    EXPECT_FALSE(Logged("secret"));
}

TEST_F(BridgesTest, AProviderLoginIsCachedEncryptedAndNeverLogged) {
    RecordingBridge& phone = RecordingBridge::Install();
    const auto console = engine::Spawn("GUI/Debug/Console")->Get<DebugLog>();
    Step();
    TencentSDK::Instance()->Init();
    // A second Init must not bind again: the calls below hold one Bind and one SetEnvTest.
    TencentSDK::Instance()->Init();
    TencentSDK::Instance()->Login("qq", keep);
    EXPECT_THAT(phone.TakeCalls(), ElementsAre(R"(com.korvostudio.tencentysdkplugin.YsdkPlugin..Bind("TencentSDK"))",
                                               EndsWith("SetEnvTest(false)"), EndsWith(R"(Login("qq"))")));

    const std::string login = R"({"flag":0,"platform":"qq","openId":"O","qqToken":"secret1","pfkey":"secret2"})";
    // Without its closing brace the login is no valid JSON. It is reported and gives no answer,
    // yet the waiting callback survives and receives the complete login next.
    NativeBridge::Deliver("TencentSDK", "onLogin", login.substr(0, login.size() - 1));
    EXPECT_TRUE(TakeError("unreadable") && answers.empty());
    NativeBridge::Deliver("TencentSDK", "onLogin", login);
    // The callback was used up by the login before, so this delivery reaches nobody and does not
    // replace the cached openId.
    NativeBridge::Deliver("TencentSDK", "onLogin", R"({"flag":1,"openId":"other"})");
    EXPECT_THAT(answers, ElementsAre(login));
    EXPECT_THAT(console->m_pobjLabel->Text(),
                testing::AllOf(testing::HasSubstr("openId"), testing::Not(testing::HasSubstr("secret"))));
    EXPECT_FALSE(Logged("secret") || StoredInTheClear("secret"));
    // The cache has its own key names: openId becomes openid and pfkey becomes pf_key. Fields that
    // the provider left out are stored as empty strings.
    EXPECT_EQ(
        engine::Shared<engine::KeyStore>().Read("TencentMsdkCache"),
        R"({"platform":"qq","openid":"O","qqToken":"secret1","payToken":"","wxToken":"","wxRefreshToken":"","pf":"","pf_key":"secret2"})");

    Restart();
    // The instance is fetched anew after the restart, so its fields can only come from Load.
    TencentSDK& sdk = *TencentSDK::Instance();
    sdk.Load();
    EXPECT_TRUE(sdk.hasLocalCache && sdk.pf_key == "secret2");
    // A record without openid does not count as a cache. Load must take back the true that it set
    // a moment ago, and name the missing key.
    engine::Prefs().SetString("TencentMsdkCache", R"({"platform":"qq"})");
    sdk.Load();
    EXPECT_TRUE(!sdk.hasLocalCache && TakeError("openid"));
}

TEST_F(BridgesTest, APaymentThatNeedsALoginFailsAndStartsOne) {
    RecordingBridge& phone = RecordingBridge::Install();
    TencentSDK::Instance()->platform = "wx";
    TencentSDK::Instance()->Pay("1", 60, {}, keep);
    // The payment is answered at once with resultCode 2, and a login starts on the platform set
    // above. That login's own result goes neither to the payment's callback nor into a second Pay.
    NativeBridge::Deliver("TencentSDK", "onPay", "needlogin");
    NativeBridge::Deliver("TencentSDK", "onLogin", R"({"flag":0})");
    EXPECT_THAT(phone.TakeCalls(),
                ElementsAre(EndsWith(R"(Pay("1", "60", false, "ysdkExt", {}))"), EndsWith(R"(Login("wx"))")));
    EXPECT_THAT(answers, ElementsAre(R"({"resultCode":2})"));
}

TEST_F(BridgesTest, TheDesktopSaysWhatIsUnavailableAndOnlyTheEditorPretends) {
    EXPECT_THROW(GooglePlayBillingPlugin::Instance()->requestBuyItem("gems"), engine::Error);
    EXPECT_THROW(AlipayPlugin::Instance()->payByAlipay("order"), engine::Error);
    FacebookTools::Instance().ShareLink("", "", "");
    EXPECT_THAT(FacebookTools::Instance().CurrentStatusInfomation(), testing::HasSubstr("unavailable"));
    EXPECT_EQ(DevicePlugin::Instance()->getDeviceUniqueId(), engine::DeviceId());

    // Outside the editor both calls report an error and answer -1; inside it they pretend success
    // with 0. The expected answers below rely on false coming first.
    for (const bool inEditor : {false, true}) {
        engine::Shared<engine::Environment>().inEditor = inEditor;
        TencentSDK::Instance()->AutoLogin(keep);
        TencentSDK::Instance()->Pay("1", 1, {}, keep);
        EXPECT_EQ(TakeError("unavailable"), !inEditor);
        EXPECT_EQ(TencentSDK::Instance()->hasLocalCache, inEditor);
    }
    EXPECT_THAT(answers, ElementsAre(R"({"flag":-1})", R"({"resultCode":-1})", R"({"flag":0})", R"({"resultCode":0})"));
}

TEST_F(BridgesTest, AShareBecomesTheDefaultOfTheNextAndItsOutcomeIsKept) {
    struct Dialog : engine::ShareService {
        void Share(const Link& link, OnShared callback) override {
            shown = link.address + link.title + link.description + link.picture;
            // Keeping the callback lets the test answer one share several times, with a different
            // outcome each time.
            answer = callback;
        }
        std::string shown;
        OnShared answer;
    };
    const auto dialog = std::make_shared<Dialog>();
    engine::SharedState::Current().Install<engine::ShareService>(dialog);
    FacebookTools& tools = FacebookTools::Instance();

    EXPECT_THROW(tools.ShareLink("relative", "T", "D", "http://p/"), engine::Error);
    EXPECT_EQ(dialog->shown, "");
    tools.ShareLink("http://l/", "", "");
    EXPECT_EQ(dialog->shown, "http://l/TDhttp://p/");

    using Result = engine::ShareResult;
    // An error text outweighs the cancelled flag, as the fourth pair shows. A missing result and
    // one with nothing in it both count as failures.
    const std::pair<std::optional<Result>, ShareStatus> outcomes[] = {
        {Result{"", false, "ok"}, ShareStatus::Successed}, {std::nullopt, ShareStatus::Failed},
        {Result{"", true, ""}, ShareStatus::Cancelled},    {Result{"bad", true, "ok"}, ShareStatus::Failed},
        {Result{"", false, ""}, ShareStatus::Failed},
    };
    for (const auto& [result, status] : outcomes) {
        dialog->answer(result);
        EXPECT_EQ(tools.CurrentStatus(), status);
    }
    // The text belongs to the last outcome, the empty result, so the order of the pairs matters
    // here.
    EXPECT_EQ(tools.CurrentStatusInfomation(), "Empty Response\n");
}

TEST_F(BridgesTest, TheDesktopsHandlerGetsAWebAddressAsOneArgument) {
    const support::TemporaryFolder folder;
    // The script appends its argument count and first argument to a log beside itself. It manages
    // with the shell's own echo, because the PATH will hold nothing but this folder.
    engine::WriteFile(folder.Path() / "xdg-open", "#!/bin/sh\necho \"$# $1\" >>\"$0.log\"\n");
    std::filesystem::permissions(folder.Path() / "xdg-open", std::filesystem::perms::owner_all);
    // Copied into a string, since the pointer from getenv may not outlast the setenv below.
    const std::string path = std::getenv("PATH");
    setenv("PATH", folder.Path().c_str(), 1);
    for (const char* address : {"", "about:blank", "http://", "example.org/a b;$(id)"}) WebPlugin::OpenWebView(address);
    setenv("PATH", "/nowhere", 1);
    EXPECT_THROW(WebPlugin::OpenWebBrowser("example.org"), engine::Error);
    setenv("PATH", path.c_str(), 1);

    const auto log = [&] { return engine::ReadFile(folder.Path() / "xdg-open.log").value_or(""); };
    // The handler runs as a process of its own, so its log may appear some time after the call
    // returns.
    WaitForPeer("the handler", [&] { return !log().empty(); });
    EXPECT_EQ(log(), "1 http://example.org/a b;$(id)\n");
}

TEST_F(BridgesTest, TheDesktopsHandlerInheritsNoDescriptorButTheStandardThreeNorTheGamesIgnoredPipes) {
    // A browser that the handler leaves running would otherwise hold the data folder's lock after the game.
    const support::TemporaryFolder folder;
    // The tools are named by full path, as the PATH will hold only this folder. The text is
    // written to a draft and renamed at the end, so once xdg-open.fds exists it is complete.
    engine::WriteFile(folder.Path() / "xdg-open",
                      "#!/bin/sh\n/bin/ls /proc/self/fd >\"$0.draft\" && "
                      "/bin/grep ^SigIgn: /proc/$$/status >>\"$0.draft\" && "
                      "/bin/mv \"$0.draft\" \"$0.fds\"\n");
    std::filesystem::permissions(folder.Path() / "xdg-open", std::filesystem::perms::owner_all);
    // Opened without O_CLOEXEC, so a plain fork and exec would pass it on and add a number to the
    // listing.
    const int inheritable = open("/dev/null", O_RDONLY);
    ASSERT_GE(inheritable, 0);
    // As the game ignores them.
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    const std::string path = std::getenv("PATH");
    setenv("PATH", folder.Path().c_str(), 1);
    WebPlugin::OpenWebBrowser("example.org");
    // PATH and the signal's handling belong to the whole process and must be put back for the
    // tests that follow.
    setenv("PATH", path.c_str(), 1);
    std::signal(SIGPIPE, previous);
    close(inheritable);

    const std::filesystem::path listing = folder.Path() / "xdg-open.fds";
    WaitForPeer("the handler", [&] { return exists(listing); });
    const std::vector<std::string> lines = engine::Split(engine::ReadFile(listing).value_or(""), '\n');
    // Four descriptors, the SigIgn line and the empty piece after the last newline make six.
    ASSERT_EQ(lines.size(), 6u);
    // The fourth is the listing's own.
    EXPECT_THAT(std::vector(lines.begin(), lines.begin() + 4), testing::ElementsAre("0", "1", "2", "3"));
    // SigIgn is a hexadecimal mask in which signal n has bit n - 1, so SIGPIPE, 13 on Linux, is
    // 0x1000. An ignored signal stays ignored across exec, which is why it has to be reset for the
    // handler.
    const std::uint64_t ignored = std::stoull(lines[4].substr(lines[4].find_first_not_of("SigIgn:\t ")), nullptr, 16);
    EXPECT_EQ(ignored & (std::uint64_t{1} << (SIGPIPE - 1)), 0u) << lines[4];
}

TEST_F(BridgesTest, ConsoleStorageAnswersOnlyAfterInitAndKeepsNothing) {
    using Storage = XBoxSDK::DataStorage;
    std::string trace;
    // In the first round storing fails before Init, which then calls the waiting callback: "no
    // ready ". The second round adds only "yes ", as neither the new registration nor the repeated
    // Init calls back.
    for (int round = 0; round < 2; ++round) {
        Storage::CallbackWhenInitialized([&trace] { trace += "ready "; });
        Storage::SetValue("k", "v", [&trace](bool stored) { trace += stored ? "yes " : "no "; });
        XBoxSDK::Instance().Init();
    }
    // The value was accepted in the second round, and still nothing is found.
    Storage::TryGetValue("k", [&trace](const Storage::Text& value) { trace += value.value_or("nothing"); });
    EXPECT_EQ(trace, "no ready yes nothing");
}

}  // namespace
}  // namespace torvi
