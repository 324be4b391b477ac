/*
 * Passes purchases between the Android billing code and the game server. Buy and consume requests
 * go out as calls to the main activity, and results come in through the operations that Describe
 * registers by name. A reported purchase is first sent to the server, and is consumed once the
 * server accepts it.
 */
#include "online/payments/google_play_billing_plugin.h"

#include "engine/scene/scene.h"
#include "framework/game_client.h"
#include "framework/helpers/singleton.h"
#include "framework/windows/ui_system.h"
#include "online/bridges/android.h"
#include "online/payments/passport_pay.h"

namespace torvi {

void GooglePlayBillingPlugin::Describe(engine::Schema<GooglePlayBillingPlugin>& schema) {
    schema.Optional("debug", &GooglePlayBillingPlugin::debug)
        .Operation("showLoading", &GooglePlayBillingPlugin::showLoading)
        .Operation("sendAppBoughtItemSuccess", &GooglePlayBillingPlugin::sendAppBoughtItemSuccess)
        .Operation("sendAppConsumeItemSuccess", &GooglePlayBillingPlugin::sendAppConsumeItemSuccess);
}

engine::Ref<GooglePlayBillingPlugin> GooglePlayBillingPlugin::Instance() {
    return SceneSingleton<GooglePlayBillingPlugin>("GooglePlayBillingPlugin");
}

void GooglePlayBillingPlugin::initGooglePlayBillingV3() {
    if (android::InEditor()) return;
    android::Call(android::kMainActivity, "current", "initGooglePlayBilling",
                  {GameClient::Instance()->m_googleBillingKey, debug});
}

void GooglePlayBillingPlugin::requestBuyItem(const std::string& productId) {
    android::Call(android::kMainActivity, "billing", "requestBuyInappItem", {productId});
}

void GooglePlayBillingPlugin::requestConsumeAsyncItem(const std::string& productId) {
    android::Call(android::kMainActivity, "billing", "consumeAsync", {productId});
}

void GooglePlayBillingPlugin::showLoading(const std::string& ifShowLoading) {
    // The argument is text, and anything but exactly "true" closes the box.
    if (ifShowLoading == "true") {
        UISystem::Instance().CreateLoadingBox();
    } else {
        UISystem::Instance().DestroyLoadingBox();
    }
}

void GooglePlayBillingPlugin::sendAppBoughtItemSuccess(const std::string& data) {
    // The signed data may hold bars of its own.
    const std::size_t firstBar = data.find('|');
    const std::size_t secondBar = firstBar == data.npos ? data.npos : data.find('|', firstBar + 1);
    // With fewer than two bars the method leaves before the loading box opens, since no reply
    // would come to close it.
    if (secondBar == data.npos) return;
    const std::string productId = data.substr(0, firstBar);
    // For "coins|sig|a|b" the bars are at 5 and 9, so the id is "coins", the signature has 9 - 5 -
    // 1 = 3 characters, and the rest, "a|b", stays whole as the signed data.
    const std::string signature = data.substr(firstBar + 1, secondBar - firstBar - 1);

    // The signature and the signed data are the proof of purchase, and are never shown.
    ShowDebugBox("sendAppBoughtItemSuccess: " + productId);
    UISystem::Instance().CreateLoadingBox();
    const auto onVerified = [this, productId](const PP::CallbackData& reply) {
        if (reply.Success()) {
            // Consuming lets the item be bought again, so it waits for the server's success. The
            // call is guarded so that the loading box still closes below if it fails.
            Guarded([&] { requestConsumeAsyncItem(productId); });
        } else {
            ShowDebugBox("Game server error!");
        }
        UISystem::Instance().DestroyLoadingBox();
    };
    // The signed data is passed on unchanged, because a signature matches just the exact text that
    // was signed.
    PP::PassportPay::OnGooglePlayPurchased(productId, signature, data.substr(secondBar + 1), {this, onVerified});
}

void GooglePlayBillingPlugin::sendAppConsumeItemSuccess(const std::string& productId) {
    ShowDebugBox("sendAppConsumeItemSuccess: " + productId);
}

void GooglePlayBillingPlugin::ShowDebugBox(const std::string& text) const {
    if (debug) UISystem::Instance().PopGeneralMessageBox("", text);
}

}  // namespace torvi
