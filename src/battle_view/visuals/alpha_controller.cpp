/*
 * Fades a model between alphaMax and 0 over a curve on the fixed clock. `beTransparent` and
 * `beOpaque` start a fade through `StartFade`, and `OnFrame` applies the alpha until it equals the
 * end value. The model's own shaders come back only after a full fade in, since the replaced ones
 * are needed while it is see-through.
 */
#include "battle_view/visuals/alpha_controller.h"

#include "battle_view/visuals/model_alpha.h"
#include "engine/scene/scene.h"

namespace torvi {

void AlphaController::Describe(engine::Schema<AlphaController>& schema) {
    schema.Optional("alphaChangeDuration", &AlphaController::alphaChangeDuration)
        .Optional("alphaMax", &AlphaController::alphaMax);
}

void AlphaController::beTransparent() {
    if (!transparenting && !(isTransparent && currentAlphaValue == 0)) StartFade(true);
}

void AlphaController::beOpaque() {
    // A new component counts as opaque at alpha 1. With an alphaMax of 1 this does nothing, but
    // with 0.5 it starts a fade.
    if (!opaqueing && !(!isTransparent && currentAlphaValue == alphaMax)) StartFade(false);
}

void AlphaController::StartFade(bool out) {
    // Exactly one of the two flags is set, so a new fade cancels the opposite one.
    transparenting = out;
    opaqueing = !out;
    startChangeAlphaTime = engine::Time().Fixed();
    alphaValueCurve = engine::Curve::EaseInOut(0, out ? alphaMax : 0, alphaChangeDuration, out ? 0 : alphaMax);
}

void AlphaController::setCharacterAlpha(float alphaValue) {
    ApplyModelAlpha(Owner(), alphaValue, materialShaderNames);
    currentAlphaValue = alphaValue;
}

void AlphaController::OnFrame() {
    if (!transparenting && !opaqueing) return;
    setCharacterAlpha(alphaValueCurve.Evaluate(engine::Time().Fixed() - startChangeAlphaTime));
    // The end is found by exact comparison, so the curve must yield precisely 0 or alphaMax.
    if (transparenting && currentAlphaValue == 0) {
        isTransparent = true;
        transparenting = false;
        // The flags are settled before the callback, which may therefore start the opposite fade.
        transparentFinished();
    } else if (opaqueing && currentAlphaValue == alphaMax) {
        isTransparent = opaqueing = false;
        RestoreModelShaders(Owner(), materialShaderNames);
        opaqueFinished();
    }
}

}  // namespace torvi
