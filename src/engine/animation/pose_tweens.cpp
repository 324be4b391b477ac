/*
 * Lists the fields that the pose tweens expose, and lets the position tween start and write in
 * either world or local space.
 */
#include "engine/animation/pose_tweens.h"

#include "engine/scene/scene.h"

namespace engine {

void TweenPosition::Describe(Schema<TweenPosition>& schema) {
    schema.Extends<Tween>()
        .Optional("from", &TweenPosition::from)
        .Optional("to", &TweenPosition::to)
        .Optional("worldSpace", &TweenPosition::worldSpace);
}

Ref<TweenPosition> TweenPosition::Begin(const Ref<Object>& object, float seconds, Vec3 target, bool inWorldSpace) {
    const Ref<TweenPosition> tween = object->GetOrAdd<TweenPosition>();
    // The space must be chosen before `StartTowards`, which reads the start value through
    // `Value()` and so depends on this flag.
    tween->worldSpace = inWorldSpace;
    tween->StartTowards(seconds, target);
    return tween;
}

void TweenPosition::SetValue(Vec3 position) {
    // This must choose the same space as `Value()`, or `from` and the written positions would not
    // match.
    if (worldSpace) {
        Owner().SetPosition(position);
    } else {
        Owner().SetLocalPosition(position);
    }
}

void TweenScale::Describe(Schema<TweenScale>& schema) {
    schema.Extends<Tween>().Optional("from", &TweenScale::from).Optional("to", &TweenScale::to);
}

void TweenRotation::Describe(Schema<TweenRotation>& schema) {
    schema.Extends<Tween>().Optional("from", &TweenRotation::from).Optional("to", &TweenRotation::to);
}

}  // namespace engine
