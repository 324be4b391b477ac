/*
 * Passes a click on as a named message to `target` or its own object, and with `includeChildren`
 * uses `Broadcast` in place of `Send`.
 */
#include "engine/ui/click_message.h"

#include "engine/scene/scene.h"

namespace engine {

void ClickMessage::Describe(Schema<ClickMessage>& schema) {
    schema.Optional("target", &ClickMessage::target)
        .Optional("functionName", &ClickMessage::functionName)
        .Optional("includeChildren", &ClickMessage::includeChildren);
}

void ClickMessage::OnPointerClick() {
    Object& receiver = target ? *target : Owner();
    // The argument is the clicked object, even when `target` is another one.
    const Argument argument{.object = &Owner()};
    if (includeChildren) {
        receiver.Broadcast(functionName, argument);
    } else {
        receiver.Send(functionName, argument);
    }
}

}  // namespace engine
