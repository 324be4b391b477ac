/*
 * Shows a timed copy of the first effect prefab, one at a time. `playEffect` removes the previous
 * copy through `disposeEffect`, makes a new one and sets its lifetime, and onePhaseEffect refers
 * to the current copy.
 */
#include "battle_view/visuals/ranged_action.h"

#include "battle/units/character.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene.h"

namespace torvi {

void RangedAction::Describe(engine::Schema<RangedAction>& schema) {
    schema.Optional("character", &RangedAction::character)
        .Required("effectPrefabs", &RangedAction::effectPrefabs)
        .Optional("onePhaseEffect", &RangedAction::onePhaseEffect)
        .Optional("twoPhaseEffect", &RangedAction::twoPhaseEffect)
        .Optional("detections", &RangedAction::detections)
        .Optional("leftHand", &RangedAction::leftHand)
        .Optional("rightHand", &RangedAction::rightHand)
        .Optional("chest", &RangedAction::chest)
        .Optional("playTime", &RangedAction::playTime)
        .Operation("playEffect", &RangedAction::playEffect)
        .Operation("disposeEffect", &RangedAction::disposeEffect);
}

void RangedAction::playEffect() {
    disposeEffect();
    // `at` throws when the list is empty, and by then the earlier copy is already gone. The copy
    // becomes a sibling of this object, so its local position is relative to the shared parent.
    onePhaseEffect = engine::Instantiate(effectPrefabs.at(0), Owner().Parent());
    onePhaseEffect->SetLocalPosition(engine::Vec3(1));
    onePhaseEffect->DestroyAfter(playTime);
}

void RangedAction::disposeEffect() {
    // An onePhaseEffect that was set through the schema is destroyed here too, on the first play.
    if (onePhaseEffect) onePhaseEffect->DestroyNow();
}

}  // namespace torvi
