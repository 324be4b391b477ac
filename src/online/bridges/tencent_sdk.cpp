/*
 * Carries login and payment requests to the Java plugin and brings the answers back to the waiting
 * caller. A request puts its callback in m_pfunCallback and calls the plugin by method name; the
 * answer comes in later as text through onLogin or onPay, which parses it and calls the callback
 * once. A successful login also fills the credential fields and stores them as one JSON object,
 * which Load reads back. The kCredentials table drives hiding, filling, saving and loading alike,
 * so a credential left out of it takes part in none of these.
 */
#include "online/bridges/tencent_sdk.h"

#include "engine/platform/key_store.h"
#include "engine/platform/preferences.h"
#include "engine/scene/scene.h"
#include "framework/debug_log.h"
#include "framework/helpers/singleton.h"
#include "online/bridges/android.h"

namespace torvi {
namespace {

constexpr std::string_view kPluginClass = "com.korvostudio.tencentysdkplugin.YsdkPlugin";
constexpr std::string_view kCachePreference = "TencentMsdkCache";
constexpr int kSucceeded = 0;
constexpr int kNeedsLogin = 2;

// Ties a field to its spelling in the stored cache and its spelling in the plugin's message. The
// two differ for "openid" and "openId" and for "pf_key" and "pfkey", so one cannot stand in for
// the other.
struct Credential {
    std::string TencentSDK::*field;
    std::string_view cacheName;
    std::string_view messageName;
    bool secret;
};

/// In the order of the stored cache.
constexpr Credential kCredentials[] = {
    {&TencentSDK::platform, "platform", "platform", false},
    {&TencentSDK::openid, "openid", "openId", false},
    {&TencentSDK::qqToken, "qqToken", "qqToken", true},
    {&TencentSDK::payToken, "payToken", "payToken", true},
    {&TencentSDK::wxToken, "wxToken", "wxToken", true},
    {&TencentSDK::wxRefreshToken, "wxRefreshToken", "wxRefreshToken", true},
    {&TencentSDK::pf, "pf", "pf", false},
    {&TencentSDK::pf_key, "pf_key", "pfkey", true},
};

// An absent member and a null one both give empty text, so a credential missing from a message
// clears the old value instead of leaving it from an earlier login.
std::string TextOf(const engine::Json* member) {
    return member && !member->IsNull() ? member->Text() : std::string();
}

// Works on its own copy, so the tokens stay in the caller's message. Only members that are present
// are blanked, which lets the log still show which ones were sent.
engine::Json WithoutSecrets(engine::Json message) {
    for (const Credential& credential : kCredentials) {
        if (credential.secret && message.Has(credential.messageName)) message.Set(credential.messageName, "");
    }
    return message;
}

/// What is not JSON may still hold tokens, so it is not quoted.
std::optional<engine::Json> ParseObject(std::string_view text, std::string_view what) {
    std::optional<engine::Json> value = engine::Json::TryParse(text);
    // Valid JSON of another kind, such as an array or a number, is refused too, because the
    // callers look up members by name.
    if (value && value->IsObject()) return value;
    engine::LogError("TencentSDK: {} is unreadable ({} bytes)", what, text.size());
    return std::nullopt;
}

}  // namespace

void TencentSDK::Describe(engine::Schema<TencentSDK>& schema) {
    schema.Optional("testLogin", &TencentSDK::testLogin)
        .Operation("onLogin", &TencentSDK::onLogin)
        .Operation("onPay", &TencentSDK::onPay);
}

engine::Ref<TencentSDK> TencentSDK::Instance() {
    return SceneSingleton<TencentSDK>("TencentSDK");
}

void TencentSDK::Init() {
    // The flag is set before the work, so a later call does nothing even when the plugin was not
    // reached the first time.
    if (std::exchange(m_bInit, true)) return;
    Load();
    if (android::InEditor()) return;
    Guarded([this] {
        // If this lookup throws, Plugin stays empty and CallPlugin looks the class up again for
        // each request.
        Plugin = android::Bridge().Find(kPluginClass);
        android::Bridge().Call(*Plugin, "Bind", {Owner().Name()});
        android::Bridge().Call(*Plugin, "SetEnvTest", {false});
    });
}

void TencentSDK::Login(const std::string& loginPlatform, OnAnswer callback) {
    StartLogin("Login", {loginPlatform}, std::move(callback));
}

void TencentSDK::AutoLogin(OnAnswer callback) {
    StartLogin("AutoLogin", {}, std::move(callback));
}

void TencentSDK::StartLogin(std::string_view method, const std::vector<engine::NativeArgument>& arguments,
                            OnAnswer callback) {
    m_pfunCallback = std::move(callback);
    if (!android::InEditor()) return CallPlugin(method, arguments, "flag");

    // With testLogin "test_", openid becomes "test_openid" and pf_key becomes "test_pf_key".
    for (const Credential& credential : kCredentials)
        this->*credential.field = testLogin + std::string(credential.cacheName);
    // Must follow the loop, which has just set platform to "test_platform".
    platform = "qq";
    Save();
    m_pfunCallback.CallOnce(engine::Json::Object({{"flag", kSucceeded}}));
}

void TencentSDK::Pay(const std::string& zoneId, int count, const std::vector<std::uint8_t>& icon, OnAnswer callback) {
    m_pfunCallback = std::move(callback);
    // The editor's answer is turned into text and goes through onPay, so it takes the same path as
    // a message from the plugin.
    if (android::InEditor()) return onPay(engine::Json::Object({{"resultCode", kSucceeded}}).Dump());
    CallPlugin("Pay", {zoneId, std::to_string(count), false, std::string("ysdkExt"), icon}, "resultCode");
}

void TencentSDK::CallPlugin(std::string_view method, const std::vector<engine::NativeArgument>& arguments,
                            std::string_view resultName) {
    const bool called = engine::Guard("TencentSDK", [&] {
        android::Bridge().Call(Plugin ? *Plugin : android::Bridge().Find(kPluginClass), method, arguments);
    });
    if (!called) m_pfunCallback.CallOnce(engine::Json::Object({{resultName, kUnavailable}}));
}

void TencentSDK::onLogin(const std::string& json) {
    const std::optional<engine::Json> message = ParseObject(json, "the login message");
    if (!message) return;
    DebugLog::Log(WithoutSecrets(*message).Dump());

    // The flag is compared as text. A missing or null flag gives empty text, which differs from
    // "0" and so counts as a failed login that leaves the credentials as they were.
    if (TextOf(message->Find("flag")) == std::to_string(kSucceeded)) {
        for (const Credential& credential : kCredentials)
            this->*credential.field = TextOf(message->Find(credential.messageName));
        // Guarded on its own, so that an error while storing does not keep the caller from getting
        // its answer.
        Guarded([this] { Save(); });
    }
    m_pfunCallback.CallOnce(*message);
}

void TencentSDK::onPay(const std::string& msg) {
    // This message is a bare word and not JSON, so it has to be tested before parsing. The payer
    // is answered with result code 2 first, because Login then replaces the pending callback with
    // an empty one.
    if (msg == "needlogin") {
        m_pfunCallback.CallOnce(engine::Json::Object({{"resultCode", kNeedsLogin}}));
        Login(platform, nullptr);
    } else if (const std::optional<engine::Json> result = ParseObject(msg, "the payment message")) {
        m_pfunCallback.CallOnce(*result);
    }
}

void TencentSDK::Save() {
    engine::Json cache;
    for (const Credential& credential : kCredentials) cache.Set(credential.cacheName, this->*credential.field);
    engine::Shared<engine::KeyStore>().Write(kCachePreference, cache.Dump());
    // Set after the write, so an error on the way does not claim a cache that was not stored.
    hasLocalCache = true;
}

void TencentSDK::Load() {
    // Cleared first, so that an empty, unreadable or failed read leaves it false. In those cases
    // the credential fields keep the values they had.
    hasLocalCache = false;
    Guarded([this] {
        const std::string text = engine::Shared<engine::KeyStore>().Read(kCachePreference).value_or("");
        const std::optional<engine::Json> cache = text.empty() ? std::nullopt : ParseObject(text, "the stored login");
        if (!cache) return;
        for (const Credential& credential : kCredentials)
            this->*credential.field = TextOf(&(*cache)[credential.cacheName]);
        hasLocalCache = true;
    });
}

void TencentSDK::Clear() {
    hasLocalCache = false;
    engine::Prefs().Delete(kCachePreference);
    engine::Prefs().Save();
}

}  // namespace torvi
