#pragma once

#include <string_view>

#include "engine/core/shared.h"
#include "engine/platform/environment.h"
#include "engine/platform/native_bridge.h"

/// What the bridges to the app's Android side have in common.
namespace torvi::android {

inline constexpr std::string_view kMainActivity = "com.korvostudio.KorvoMainActivity";

inline engine::NativeBridge& Bridge() {
    return engine::Shared<engine::NativeBridge>();
}

inline bool InEditor() {
    return engine::Shared<engine::Environment>().inEditor;
}

/// Whether calls go to the Android side: it exists, and this is not the editor.
inline bool OnPhone() {
    return !InEditor() && Bridge().IsAvailable();
}

/// Calls a method of the object in a static member of a class.
inline std::string Call(std::string_view className, std::string_view member, std::string_view method,
                        const std::vector<engine::NativeArgument>& arguments = {}) {
    return Bridge().Call(Bridge().Find(className, member), method, arguments);
}

}  // namespace torvi::android
