/*
 * Turns pointer events into messages sent by name, and keeps a single UI root. The pointer
 * handlers pass through On, which calls Send for the one chosen trigger. The first root created is
 * stored in a shared FirstRoot, where later ones find it and remove themselves.
 */
#include "framework/widgets/messages.h"

#include "engine/scene/scene.h"
#include "engine/ui/ui_input.h"

namespace torvi {
namespace {

struct FirstRoot {
    engine::Ref<UIRootBtoadcastMsg> instance;
};

}  // namespace

void UIMessageHandler::Describe(engine::Schema<UIMessageHandler>& schema) {
    schema.Optional("target", &UIMessageHandler::target)
        .Optional("functionName", &UIMessageHandler::functionName)
        .Optional("trigger", &UIMessageHandler::trigger)
        .Optional("includeChildren", &UIMessageHandler::includeChildren);
}

void UIMessageHandler::Send() {
    if (functionName.empty()) return;
    if (!target) target = &Owner();
    // The argument carries the handler's own object even when the message goes to another target.
    const engine::Argument argument{.object = &Owner()};
    if (includeChildren) {
        target->Broadcast(functionName, argument);
    } else {
        target->Send(functionName, argument);
    }
}

void UIMessageHandler::OnEnable() {
    // The pointer may have moved away while the object was disabled, so a hover remembered from
    // before is checked again; this sends the enter or leave message if that is the trigger.
    if (mStarted && mHighlighted) OnPointerHover(engine::Shared<engine::UiInput>().IsHovered(Owner()));
}

void UIMessageHandler::OnPointerHover(bool over) {
    On(over ? Trigger::PointerEnters : Trigger::PointerLeaves);
    mHighlighted = over;
}

void UIMessageHandler::On(Trigger event) {
    if (event == trigger) Send();
}

void UIRootBtoadcastMsg::Describe(engine::Schema<UIRootBtoadcastMsg>& schema) {
    schema.Optional("DontDestroyOnLoad", &UIRootBtoadcastMsg::DontDestroyOnLoad)
        .Operation("SendMsgToChildren", &UIRootBtoadcastMsg::SendMsgToChildren);
}

engine::Ref<UIRootBtoadcastMsg> UIRootBtoadcastMsg::Instance() {
    return engine::Shared<FirstRoot>().instance;
}

void UIRootBtoadcastMsg::OnCreate() {
    if (Instance()) {
        // Switched off first, or the copy's title window would start, and be drawn, in its one frame.
        Owner().SetActive(false);
        return Owner().DestroyAtFrameEnd();
    }
    // Reached only when no root is stored.
    engine::Shared<FirstRoot>().instance = this;
    if (DontDestroyOnLoad) Owner().KeepAcrossScenes();
}

}  // namespace torvi
