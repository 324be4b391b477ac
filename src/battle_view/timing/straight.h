#pragma once

#include "engine/core/curve.h"
#include "engine/scene/object.h"

namespace torvi {

class BattleData;
class Character;
class HitCollider;

/// The hit stop of an attacker: at a hit it freezes for a moment, and then finishes its move.
class Straight : public engine::Component {
public:
    /// `Bounce` follows the freeze only when it has a length, which no fighter gives it.
    enum class StraightStatus { None, Straighting, Bounce, Recovery };

    /// Starts over, and notes the length of the stop on the volume, so that the next one opens that much later.
    void run(HitCollider& hitCollider, const BattleData& data);
    StraightStatus State() const { return state; }

    /// The battlefield sets it; the stop does not read it.
    engine::Curve Curve;

private:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;

    engine::Ref<Character> character_;
    StraightStatus state = StraightStatus::None;
    float straightTime = 0.2f;
    float speedOfStraightFinished = 1;
    /// The normalised time that ends a bounce, and its speed.
    float bounceDuration = 0;
    float bounceSpeed = 0;
    float startTime = 0;
    float originalSpeed = 1;
};

}  // namespace torvi
