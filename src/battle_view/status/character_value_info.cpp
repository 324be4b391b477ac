/*
 * Shows a status effect's icon and coloured name, lets them drift up while fading, and then
 * destroys the object. setCharacterValue fills it and startMove sets it going, while OnLateFrame
 * keeps it facing the same way however its unit turns.
 */
#include "battle_view/status/character_value_info.h"

#include "battle/status/figure_effect.h"
#include "battle_view/hud/widget_effects.h"
#include "battle_view/status/figure_effect_info.h"
#include "engine/animation/pose_tweens.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"

namespace torvi {

void CharacterValueInfo::Describe(engine::Schema<CharacterValueInfo>& schema) {
    schema.Required("figureEffectInfo", &CharacterValueInfo::figureEffectInfo)
        .Required("effectDesc", &CharacterValueInfo::effectDesc);
}

void CharacterValueInfo::setCharacterValue(const std::shared_ptr<FigureEffect>& fe) {
    // Needs a non-null effect. Any property other than BUFF gets the second prefix.
    figureEffectInfo->setFigureEffect(fe);
    effectDesc->SetText((fe->effectProp == FigureEffect::Property::BUFF ? "[96fffe]" : "[fed139]") + fe->effectName);
}

void CharacterValueInfo::startMove(engine::Callback<> onFinished) {
    // The goal is relative to the present local position: with distance 2.3, a label at height 1
    // rises to 3.3.
    const auto rise =
        engine::TweenPosition::Begin(&Owner(), animDuration, Owner().LocalPosition() + engine::kUp * distance);
    rise->realTime = false;
    rise->onFinished.Add(std::move(onFinished));
    // Added after the caller's callback, which can therefore still use the object. Destruction
    // hangs on the rise, not on the fade.
    rise->onFinished.Add({this, [this] { Owner().DestroyNow(); }});
    EaseAlpha(Owner(), animDuration, 0);
}

// Units stand side-on to the camera, so the label undoes its unit's turn. A mirror between the two reverses that turn.
void CharacterValueInfo::OnLateFrame() {
    const engine::Ref<engine::Object> unit = Owner().Parent();
    if (!unit) return;
    // For a unit turned 90 degrees about y this gives a local turn of -90. With a negative x
    // scale, flipping the signs of y and z makes it +90, which cancels out through the mirror.
    const engine::Quat back = glm::inverse(unit->Rotation());
    Owner().SetLocalRotation(unit->LocalScale().x < 0 ? engine::Quat(back.w, back.x, -back.y, -back.z) : back);
}

}  // namespace torvi
