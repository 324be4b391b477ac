#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/native_bridge.h"
#include "engine/scene/object.h"

namespace torvi {

/// The bridge to the Android plugin that logs a player in with a provider's account and takes payments. It keeps the
/// last login's credentials, encrypted, in the preference store. One request is pending at a time.
///
/// In the editor every request succeeds at once, with the test login. Elsewhere without the plugin it fails at once,
/// with `kUnavailable` as its "flag" or "resultCode".
class TencentSDK : public engine::Component {
public:
    using OnAnswer = engine::Callback<const engine::Json&>;

    static constexpr int kUnavailable = -1;

    static void Describe(engine::Schema<TencentSDK>& schema);
    static engine::Ref<TencentSDK> Instance();

    void Init();
    void Login(const std::string& loginPlatform, OnAnswer callback);
    void AutoLogin(OnAnswer callback);
    void Pay(const std::string& zoneId, int count, const std::vector<std::uint8_t>& icon, OnAnswer callback);

    void Save();
    void Load();
    /// Removes the stored copy only.
    void Clear();

    // The messages of the plugin.
    void onLogin(const std::string& json);
    void onPay(const std::string& msg);

    std::optional<engine::NativeTarget> Plugin;
    std::string openid, pf, pf_key, qqToken, payToken, wxToken, wxRefreshToken, platform;
    bool hasLocalCache = false;
    /// In the editor each credential is this text followed by the credential's name.
    std::string testLogin = "test_";

private:
    void StartLogin(std::string_view method, const std::vector<engine::NativeArgument>& arguments, OnAnswer callback);
    /// Gives the failure to the pending caller, under that name, when the plugin cannot be called.
    void CallPlugin(std::string_view method, const std::vector<engine::NativeArgument>& arguments,
                    std::string_view resultName);

    bool m_bInit = false;
    OnAnswer m_pfunCallback;
};

}  // namespace torvi
