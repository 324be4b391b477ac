/*
 * The base's outgoing calls end in an `Error`, while answers coming in are passed by name to a
 * scene object.
 */
#include "engine/platform/native_bridge.h"

#include "engine/scene/scene.h"

namespace engine {

NativeTarget NativeBridge::Find(std::string_view className, std::string_view) {
    throw Error("{} is unavailable on this platform", className);
}

std::string NativeBridge::Call(const NativeTarget&, std::string_view method, const std::vector<NativeArgument>&) {
    throw Error("{} is unavailable on this platform", method);
}

void NativeBridge::Deliver(std::string_view objectName, std::string_view operation, std::string_view text) {
    const Ref<Object> receiver = FindObject(objectName);
    // The null test comes first, as `Send` needs an object; a missing receiver and a refused
    // operation both end in one warning, not an error.
    if (!receiver || !receiver->Send(operation, {.value = text})) {
        LogWarning("nobody takes the message {} for {}", operation, objectName);
    }
}

}  // namespace engine
