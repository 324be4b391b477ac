#pragma once

#include "engine/core/curve.h"
#include "engine/scene/object.h"

namespace engine {
class Animator;
}

namespace torvi {

class Attacked;
class BattleData;
class Character;

/// The stun of a fighter that is hit. A flinch plays fast, freezes, plays fast again and slows into its recovery; in
/// any other pose the fighter hangs where it is for a moment. It trembles meanwhile.
class Stiff : public engine::Component {
public:
    enum class StiffStatus { None, Hiting1, Stiffing, StiffingInTheSky, Hiting2, Recovery };

    static void Describe(engine::Schema<Stiff>& schema);

    /// Starts over, after the hit's reaction has begun.
    void run(const BattleData& data);
    void shake(float shakeTime, float shakeAmountDelta);
    StiffStatus State() const { return state; }

    /// The battlefield sets it; the stun does not read it.
    engine::Curve Curve;
    float shakeAmount = 0.1f;
    /// Called once, at the end of a hanging stun.
    engine::Callback<> stiffFinished;

private:
    void OnCreate() override;
    void OnFrame() override;

    void Enter(StiffStatus next, float animSpeed);
    bool FreezeIsOver();

    engine::Ref<engine::Animator> animator;
    engine::Ref<Character> character_;
    engine::Ref<Attacked> attacked_;

    StiffStatus state = StiffStatus::None;
    bool launched_ = false;
    float originalSpeed = 0;
    float startSpeed = 1.2f;
    float _stiff_duration_percent = 0.5f;
    float _recovery_duration_percent = 0.9f;
    float stiffTime = 0.2f;
    float endSpeed = 0.5f;
    float currentStiffDuration = 0;
};

}  // namespace torvi
