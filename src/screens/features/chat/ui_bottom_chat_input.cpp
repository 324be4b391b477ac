/*
 * Runs a chat bar whose whole slide state lives in the tween: `to` holds either ChatShow or
 * ChatHide, and show() compares against it. Init has to come before the first Toggle, since it
 * reads both places from the template's tween and Toggle overwrites them. OnSubmit uses the submit
 * button's visibility as the cooldown flag.
 */
#include "screens/features/chat/ui_bottom_chat_input.h"

#include "engine/animation/pose_tweens.h"
#include "engine/platform/touch_keyboard.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/text_input.h"
#include "framework/timers/countdown_labels.h"
#include "screens/features/common/rows.h"

namespace torvi {

void UIBottomChatInput::Describe(engine::Schema<UIBottomChatInput>& schema) {
    schema.Required("tweenPosition", &UIBottomChatInput::tweenPosition)
        .Required("inputText", &UIBottomChatInput::inputText)
        .Required("btnSubmit", &UIBottomChatInput::btnSubmit)
        .Required("objCountDown", &UIBottomChatInput::objCountDown)
        .Operation("Toggle", &UIBottomChatInput::Toggle)
        .Operation("OnSubmit", &UIBottomChatInput::OnSubmit);
}

void UIBottomChatInput::Init(engine::Callback<const std::string&> onSend) {
    callback = std::move(onSend);
    ChatHide = tweenPosition->to;
    ChatShow = tweenPosition->from;
}

bool UIBottomChatInput::show() const {
    return engine::NearlyEqual(tweenPosition->to, ChatShow);
}

// Only a keyboard on the screen may hold the bar above its place.
void UIBottomChatInput::OnFrame() {
    const bool lifted = show() && inputText->HasFocus() && engine::Shared<engine::TouchKeyboard>().available;
    if (!lifted) MoveToY(Owner(), 0);
}

void UIBottomChatInput::Toggle() {
    // Removing the listener later relies on this callback being equal to the one that was added.
    const engine::Callback<> hide{this, &UIBottomChatInput::OnSlidOut};
    if (show()) {
        tweenPosition->to = ChatHide;
        tweenPosition->onFinished.Add(hide);
    } else {
        // If the bar is reopened while it still slides out, a listener left behind would switch it
        // off once it had arrived in view.
        tweenPosition->onFinished.Remove(hide);
        SetShown(tweenPosition, true);
        tweenPosition->to = ChatShow;
    }
    // Starting from the present position lets a slide turn round halfway without a jump.
    tweenPosition->from = tweenPosition->Owner().LocalPosition();
    tweenPosition->SetProgress(0);
    tweenPosition->PlayForward();
}

void UIBottomChatInput::OnSlidOut() {
    tweenPosition->onFinished.Clear();
    SetShown(tweenPosition, false);
}

void UIBottomChatInput::OnSubmit() {
    const std::string text = inputText->Value();
    // During the cooldown the button is hidden, so a submit by another route stops here and the
    // typed text stays.
    if (text.empty() || !btnSubmit->Owner().IsActiveSelf()) return;
    callback(text);
    // The owner's callback may destroy this bar, after which no member may be touched.
    if (!IsAlive()) return;
    inputText->SetValue("");
    SetShown(btnSubmit, false);
    objCountDown->Init(kCooldownSeconds, {this, [this] { SetShown(btnSubmit, true); }});
}

}  // namespace torvi
