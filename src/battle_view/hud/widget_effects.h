#pragma once

#include "engine/animation/tween.h"
#include "engine/scene/object.h"

namespace engine {
class Picture;
class Sprite;
}  // namespace engine

// Small things that several parts of the HUD do to their widgets.

namespace torvi {

class DynamicUI;

/// 0 when there is no maximum.
inline float BarRatio(float value, float maximum) {
    return maximum == 0 ? 0 : value / maximum;
}

/// Sets a bar at once, and stops a fill that is running.
void SetFill(engine::Sprite& bar, float fill);
/// Runs a bar to its fill through its `DynamicUI`. A bar without one takes the fill at once, and calls back at once.
void RunFill(engine::Sprite& bar, float fill, float seconds, engine::Callback<> onFinished = {});

/// The `DynamicUI` beside a component, stopped, so that it takes the next play.
DynamicUI& StoppedAnimation(const engine::Component& component);

/// Fades an object with an ease in and out, in real time.
engine::Ref<engine::Tween> EaseAlpha(engine::Object& object, float seconds, float alpha,
                                     engine::Tween::Repeat repeat = engine::Tween::Repeat::Once);

/// Drains the colour from the portrait of a fallen member.
void SetFallenLook(engine::Picture& portrait, bool fallen);

}  // namespace torvi
