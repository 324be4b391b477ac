#pragma once

#include "engine/animation/tween.h"

namespace engine {

/// Writes all three coordinates of its object's position in every frame that it plays.
class TweenPosition : public TweenOf<TweenPosition, Vec3> {
public:
    static void Describe(Schema<TweenPosition>& schema);

    /// Both start from where the object is; `Begin` works in its parent's space.
    static Ref<TweenPosition> Begin(const Ref<Object>& object, float seconds, Vec3 target, bool inWorldSpace = false);
    static Ref<TweenPosition> BeginInWorld(const Ref<Object>& object, float seconds, Vec3 target) {
        return Begin(object, seconds, target, true);
    }

    Vec3 Value() const { return worldSpace ? Owner().Position() : Owner().LocalPosition(); }
    void SetValue(Vec3 position);

    bool worldSpace = false;
};

/// Tweens its object's local scale.
class TweenScale : public TweenOf<TweenScale, Vec3> {
public:
    static void Describe(Schema<TweenScale>& schema);

    TweenScale() { from = to = Vec3(1); }

    Vec3 Value() const { return Owner().LocalScale(); }
    void SetValue(Vec3 scale) { Owner().SetLocalScale(scale); }
};

/// Tweens its object's local Euler angles one by one, so from 0 to 360 is a full turn.
class TweenRotation : public TweenOf<TweenRotation, Vec3> {
public:
    static void Describe(Schema<TweenRotation>& schema);

    Vec3 Value() const { return Owner().LocalEuler(); }
    void SetValue(Vec3 degrees) { Owner().SetLocalEuler(degrees); }
};

}  // namespace engine
