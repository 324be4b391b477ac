/*
 * Shared helpers that start, stop or set the effects of HUD widgets, mostly through the DynamicUI
 * beside them.
 */
#include "battle_view/hud/widget_effects.h"

#include "engine/render/material.h"
#include "engine/ui/color_tweens.h"
#include "engine/ui/picture.h"
#include "engine/ui/sprite.h"
#include "framework/widgets/dynamic_ui.h"

namespace torvi {

void SetFill(engine::Sprite& bar, float fill) {
    // A fill still running would otherwise overwrite the value set below.
    if (const auto animation = bar.Get<DynamicUI>()) animation->isDynamicFillAmount = false;
    bar.SetFillAmount(fill);
}

void RunFill(engine::Sprite& bar, float fill, float seconds, engine::Callback<> onFinished) {
    if (const auto animation = bar.Get<DynamicUI>()) {
        return animation->playDynamicOfFillAmount(fill, seconds, std::move(onFinished));
    }
    bar.SetFillAmount(fill);
    onFinished();
}

DynamicUI& StoppedAnimation(const engine::Component& component) {
    // The DynamicUI is dereferenced untested, so the component's object must have one.
    DynamicUI& animation = *component.Get<DynamicUI>();
    animation.resetStatus();
    return animation;
}

engine::Ref<engine::Tween> EaseAlpha(engine::Object& object, float seconds, float alpha, engine::Tween::Repeat repeat) {
    const auto tween = engine::TweenAlpha::Begin(&object, seconds, alpha);
    // Set after Begin, which returns the tween; callers can go on to adjust it in the same way.
    tween->ease = engine::Tween::Ease::InOut;
    tween->repeat = repeat;
    return tween;
}

void SetFallenLook(engine::Picture& portrait, bool fallen) {
    // 1 turns the effect on and 0 takes it back, so a revived member looks normal again. A
    // portrait without a material is left alone.
    if (const auto& material = portrait.GetMaterial()) material->SetFloat("_R", fallen ? 1 : 0);
}

}  // namespace torvi
