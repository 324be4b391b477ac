/*
 * Displays a status effect's icon and animates its alpha and position independently of each other.
 * Setting an effect always leaves the icon fully opaque, so one that has faded out can be used
 * again. Fades and moves each have a way to be cut short: beOpaque and PlaceAt.
 */
#include "battle_view/status/figure_effect_info.h"

#include "battle/status/figure_effect.h"
#include "battle_view/hud/widget_effects.h"
#include "engine/animation/pose_tweens.h"
#include "engine/scene/scene.h"
#include "engine/ui/color_tweens.h"
#include "engine/ui/picture.h"
#include "engine/ui/sprite.h"
#include "framework/widgets/dynamic_ui.h"

namespace torvi {

void FigureEffectInfo::Describe(engine::Schema<FigureEffectInfo>& schema) {
    schema.Required("bg", &FigureEffectInfo::bg)
        .Required("arrow", &FigureEffectInfo::arrow)
        .Required("icon", &FigureEffectInfo::icon);
}

// Needs a non-null effect, which is kept so that Shows can compare its id later.
void FigureEffectInfo::setFigureEffect(std::shared_ptr<FigureEffect> shown) {
    effect = std::move(shown);
    const bool helpful = effect->effectProp == FigureEffect::Property::BUFF;
    bg->SetSpriteName(helpful ? "buff_di" : "debuff_di");
    arrow->SetSpriteName(helpful ? "buff_jiantou" : "debuff_jiantou");
    // The pictures bring a frame and an arrow of their own.
    bg->Owner().SetActive(false);
    arrow->Owner().SetActive(false);
    icon->LoadTexture(fmt::format("Imgs/FigureEffectIcon/buff_{}", effect->effectIcon));
    icon->ResizeToPixels();
    beOpaque();
}

bool FigureEffectInfo::Shows(const std::string& effectId) const {
    // Before the first effect is set, this is false for every id.
    return effect && effect->effectID == effectId;
}

void FigureEffectInfo::beOpaque() {
    // Stopped first, as a fade still running would overwrite the alpha set below.
    if (const auto fade = Get<engine::TweenAlpha>()) fade->Stop();
    Get<engine::Widget>()->SetAlpha(1);
    DynamicUI::setGameObjAlpha(Owner(), 1);
}

void FigureEffectInfo::Fade(float from, float to, engine::Callback<> onFinished) {
    // The start value is set at once, so the fade does not begin from whatever alpha was left:
    // appear on an opaque icon first drops it to 0.
    Get<engine::Widget>()->SetAlpha(from);
    EaseAlpha(Owner(), transparentAnimDuration, to)->onFinished.Add(std::move(onFinished));
}

void FigureEffectInfo::tweenMoveTo(engine::Vec3 pos) {
    // Runs on game time, so a move waits during a pause although a fade does not.
    engine::TweenPosition::Begin(&Owner(), moveAnimDuration, pos)->realTime = false;
}

void FigureEffectInfo::PlaceAt(engine::Vec3 pos) {
    // Without the stop, a running move would pull the icon away from its new place. There may be
    // no tween yet, hence the check.
    if (const auto move = Get<engine::TweenPosition>()) move->Stop();
    Owner().SetLocalPosition(pos);
}

}  // namespace torvi
