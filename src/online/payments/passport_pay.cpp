#include "online/payments/passport_pay.h"

#include "engine/core/log.h"
#include "engine/net/form.h"
#include "framework/game_client.h"
#include "online/bridges/web_plugin.h"
#include "online/console/xbox_sdk.h"
#include "online/passport/passport_server.h"

namespace torvi::PP {
namespace {

/// Every other channel has the same name on the page.
constexpr std::pair<std::string_view, std::string_view> kPageTypes[] = {
    {"ALIPAY_WEB", "Alipay"}, {"PAYPAL_EC", "Paypal"}, {"MOL", "Mol"},           {"ONECARD", "Onecard"},
    {"TENPAY_WEB", "Tenpay"}, {"YEEFAST", "Yeefast"},  {"UNIONWEB", "UnionWeb"},
};

}  // namespace

void PassportPay::GetPayChannels(PassportCallback callback) {
    PassportServer::Call("getPayChannel", {"gameName", "udid", "locale", "clientType", "releaseChannel"}, callback);
}

void PassportPay::GetProductsForChannel(Text pcId, PassportCallback callback) {
    PassportServer::Call("getPayChannelProduct",
                         {"gameName", "udid", "locale", "clientType", "releaseChannel", {"pcId", pcId}}, callback);
}

void PassportPay::YiBaoPay(Text acc, Text pwd, Text num, Text productId, Text payChannel, PassportCallback callback) {
    PassportServer::Call("yeepayJson",
                         {"udid",
                          "gameName",
                          {"quantity", num},
                          {"pa8CardNo", acc},
                          {"pa9CardPwd", pwd},
                          {"pa7CardAmt", num},
                          {"productId", productId},
                          {"payChannel", payChannel}},
                         callback);
}

void PassportPay::OnMSPayPurchased(const engine::Json& purchaseInfo, PassportCallback callback) {
    const std::string_view subject = purchaseInfo.Has("gameRoleId") ? "gameRoleId" : "productId";
    const engine::Json* value = purchaseInfo.Find(subject);
    PassportServer::Call(
        "InWpPayService",
        {"udid", "gameName", {subject, value ? *value : nullptr}, "clientType", "releaseChannel", "locale"}, callback,
        {"92103"});
}

void PassportPay::sendAppleIapToPassport(Text identifier, Text currency, Text productId, PassportCallback callback) {
    PassportServer::Call("inAppPurchaseJson",
                         {"udid",
                          "gameName",
                          "locale",
                          "clientType",
                          {"token", identifier},
                          {"currency", currency},
                          {"productId", productId},
                          {"idfa", ""}},
                         callback);
}

void PassportPay::OnGooglePlayPurchased(Text productId, Text signature, Text signedData, PassportCallback callback) {
    PassportServer::Call("inGooglePurchaseJson",
                         {{"udid", GameClient::Instance()->UDID()},
                          "gameName",
                          {"productId", productId},
                          "locale",
                          {"clientType", "android"},
                          {"releaseChannel", "googlePlay"},
                          {"paymentType", "InGoogle"},
                          {"signature", signature},
                          {"signedData", signedData}},
                         callback);
}

void PassportPay::OnXboxPurchased() {
    XBoxSDK& console = XBoxSDK::Instance();
    console.ShowInventory();
    if (!console.CurrentUser) return engine::LogError("No console user is signed in.");

    const XBoxSDK::XBUser& user = *console.CurrentUser;
    GameClient& root = *GameClient::Instance();
    engine::Json body = PassportServer::BodyOf({"udid",
                                                "gameName",
                                                {"userHash", user.OnlineHash},
                                                {"xuid", user.UID},
                                                {"gamertag", user.GameDisplayName},
                                                {"locale", root.m_strLocale},
                                                {"releaseChannel", root.m_strReleaseChannel},
                                                {"version", root.m_strGameVersion}});
    body.Set("passportUrl", PassportServer::Current().ServiceUrl());
    root.Run(PassportServer::Request(root.XboxDelegateAuthURL + "UserService.svc/Inventory", body, nullptr, {"*"}));
}

Text PassportPay::GetWebPayType(Text channelName) {
    for (const auto& [channel, pageType] : kPageTypes) {
        if (channelName == channel) return std::string(pageType);
    }
    return channelName;
}

void PassportPay::WebPay(Text channelName, Text productId) {
    const PassportServer::Settings& settings = PassportServer::Current();
    const std::pair<std::string_view, Text> fields[] = {
        {"udid", settings.UDID},
        {"gameName", settings.GameName},
        {"productId", productId},
        {"payment_channel", GetWebPayType(channelName)},
        {"clientType", settings.ClientType},
        {"releaseChannel", settings.ReleaseChannel},
        {"locale", settings.Locale},
    };
    engine::Form query;
    for (const auto& [name, value] : fields) query.AddField(name, value.value_or(""));
    WebPlugin::OpenWebView(settings.Url.value_or("") + "pay.do?" + query.Encode());
}

}  // namespace torvi::PP
