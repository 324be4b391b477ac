#pragma once

#include <string>

#include "battle/units/character.h"
#include "engine/animation/state_behaviour.h"
#include "engine/core/curve.h"

// The behaviours by which the states of a fighter's animator drive the fighter. Without one they do nothing.
namespace torvi {

/// Shapes a state's speed by a curve. It overwrites hit stops and pauses, so it has no place on a fighting state.
class AnimSpeedController : public engine::StateBehaviour {
public:
    static void Describe(engine::Schema<AnimSpeedController>& schema);

    void OnStateUpdate(engine::Animator& animator, const engine::StateInfo& state) override;

private:
    engine::Curve curveAnimSpeed;
};

/// Lets the fighter take orders again when its state is left.
class AnimStateListener : public engine::StateBehaviour {
public:
    static void Describe(engine::Schema<AnimStateListener>& schema);

    void OnStateExit(engine::Animator& animator, const engine::StateInfo& state) override;

private:
    Character::Command command = Character::Command::None;
};

/// Runs the events of an attack or a skill, and fires the status effects of its beginning and its end.
class AttackStateListener : public engine::StateBehaviour {
public:
    static void Describe(engine::Schema<AttackStateListener>& schema);

    void OnStateEnter(engine::Animator& animator, const engine::StateInfo& state) override;
    void OnStateUpdate(engine::Animator& animator, const engine::StateInfo& state) override;
    void OnStateExit(engine::Animator& animator, const engine::StateInfo& state) override;

private:
    /// An enemy's skill counts as an attack.
    bool CountsAsSkill() const { return Index <= 0 && character->bIsControlSide; }
    std::shared_ptr<BattleCommand> CommandOfState() const;

    /// The number of the attack; 0 for the skill.
    int Index = 0;
    std::string stateId;
    engine::Ref<Character> character;
    bool hasEffectAnimEvent = false;
};

/// Runs the events of a dash.
class MoveStateListener : public engine::StateBehaviour {
public:
    static void Describe(engine::Schema<MoveStateListener>& schema);

    void OnStateEnter(engine::Animator& animator, const engine::StateInfo& state) override;
    void OnStateUpdate(engine::Animator& animator, const engine::StateInfo& state) override;
    void OnStateExit(engine::Animator& animator, const engine::StateInfo& state) override;

private:
    Character::Command command = Character::Command::None;
    engine::Ref<Character> character_;
    // A controller may set these, but it is the event table that times a dash.
    float fMoveStartTime = 0, fMoveEndTime = 0, fExitTime = 0;
    engine::Curve moveCurve;
    /// Cleared on entering the state; the event table, not these, tells when a dash begins and ends.
    bool bMoveStarted = false;
    bool bMoveOver = false;
};

}  // namespace torvi
