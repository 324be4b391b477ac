/*
 * Covers the screen with a mask that fades to black, runs an action there, and fades back. Each
 * half goes through `Play` and ends in `FinishHalf`, which runs the action and destroys the mask;
 * the next half makes its own. `fadeNumber_` tells a finishing half whether a newer fade has
 * begun.
 */
#include "framework/transfer_view_effect.h"

#include "engine/platform/environment.h"
#include "engine/scene/scene.h"
#include "engine/ui/panel.h"
#include "engine/ui/picture.h"
#include "framework/widgets/dynamic_ui.h"
#include "framework/windows/ui_system.h"

namespace torvi {

void TransferViewEffect::showBlackScreenExchange(engine::Callback<> actionBlackScreen,
                                                 engine::Callback<> actionOriginalScreen) {
    ++fadeNumber_;
    Play(false, [this, actionBlackScreen, actionOriginalScreen] {
        // The way back is left out when the action itself started another fade, which then has
        // charge of the screen.
        if (FinishHalf(actionBlackScreen)) FadeBack(actionOriginalScreen);
    });
}

void TransferViewEffect::showOriginalScreenExchange(engine::Callback<> actionOriginalScreen) {
    ++fadeNumber_;
    FadeBack(std::move(actionOriginalScreen));
}

void TransferViewEffect::FadeBack(engine::Callback<> action) {
    Play(true, [this, action] { FinishHalf(action); });
}

void TransferViewEffect::Play(bool reverse, engine::Callback<> onFinished) {
    if (!maskPanel) MakeMask();
    // Replaces the handler of a fade still in progress, whose action is then not run.
    player->onFinished = std::move(onFinished);
    player->playDynamic(maskPanel->Owner(), reverse);
}

bool TransferViewEffect::FinishHalf(const engine::Callback<>& action) {
    // Noted before the action, which may start a fade and so raise the number. In that case the
    // mask belongs to the newer fade and must stay.
    const int ownFade = fadeNumber_;
    // An action that fails must not leave the screen black for good.
    engine::Guard("fade", action);
    if (fadeNumber_ != ownFade) return false;
    if (maskPanel) maskPanel->Owner().DestroyNow();
    return true;
}

void TransferViewEffect::MakeMask() {
    constexpr int kMaskDepth = 101;
    UISystem& ui = UISystem::Instance();
    engine::Object& mask = engine::Require(ui.Place("GUI/General/MaskPanel"), "the fade's mask");
    mask.SetLayerRecursively(engine::Layer("UI"));
    // The action run on the black screen may change the scene, and the mask has to outlast that.
    mask.KeepAcrossScenes();
    maskPanel = mask.Get<engine::Panel>();
    maskPanel->SetDepth(kMaskDepth);
    player = mask.Get<DynamicUIPlayer>();

    // A screen narrower than the UI's narrowest shape still shows that whole shape, between bars.
    const float width = std::max(ui.Width(), ui.Height() * UISystem::MAX_ASPECT);
    maskTexture = mask.Find("mask_texture")->Get<engine::Picture>();
    maskTexture->SetSize({width, ui.Height()});
}

}  // namespace torvi
