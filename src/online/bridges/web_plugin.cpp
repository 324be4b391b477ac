/*
 * Turns each request into a call on a named Java class when on a phone. Elsewhere the browser and
 * the web view both end in the desktop's OpenWebBrowser, and the device id comes from the engine.
 */
#include "online/bridges/web_plugin.h"

#include "engine/net/address.h"
#include "engine/platform/address_opener.h"
#include "engine/platform/preferences.h"
#include "framework/helpers/singleton.h"
#include "online/bridges/android.h"

namespace torvi {

void WebPlugin::OpenWebBrowser(const std::string& url) {
    // The qualified name matters: a plain OpenWebBrowser would call this same method again without
    // end.
    if (!android::OnPhone()) return KorvoUtility::WebPlugin::OpenWebBrowser(url);
    android::Call(android::kMainActivity, "current", "OpenWebBrowser", {url});
}

void WebPlugin::OpenWebView(const std::string& url) {
    if (!android::OnPhone()) return KorvoUtility::WebPlugin::OpenWebView(url);
    android::Call("com.Tamsa.Bridge.BridgeInterFace", "current", "OpenWebView", {url});
}

engine::Ref<DevicePlugin> DevicePlugin::Instance() {
    return SceneSingleton<DevicePlugin>("DevicePlugin");
}

std::string DevicePlugin::getDeviceUniqueId() const {
    return android::OnPhone() ? android::Call(android::kMainActivity, "current", "getAndroidDeviceImei")
                              : engine::DeviceId();
}

void KorvoUtility::WebPlugin::OpenWebBrowser(const std::string& path) {
    if (path.empty() || path == "about:blank") return;
    const std::string address = engine::IsWebAddress(path) ? path : "http://" + path;
    if (engine::HostOf(address)) engine::Shared<engine::AddressOpener>().Open(address);
}

}  // namespace torvi
