#pragma once

#include <string>

#include "engine/scene/object.h"

namespace torvi {

/// Opens an address in the phone's browser or in the app's web view; away from a phone, with the desktop's handler.
class WebPlugin : public engine::Component {
public:
    static void OpenWebBrowser(const std::string& url);
    static void OpenWebView(const std::string& url);
};

/// Asks the phone for its unique id; away from a phone, the engine.
class DevicePlugin : public engine::Component {
public:
    static engine::Ref<DevicePlugin> Instance();

    std::string getDeviceUniqueId() const;
};

namespace KorvoUtility {

/// The desktop's stand-by for the phone's browser and web view. It opens web addresses only, and ignores malformed
/// ones.
class WebPlugin {
public:
    static void OpenWebBrowser(const std::string& path);
    static void OpenWebView(const std::string& path) { OpenWebBrowser(path); }
};

}  // namespace KorvoUtility
}  // namespace torvi
