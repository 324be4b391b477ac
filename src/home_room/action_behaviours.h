#pragma once

#include <string>

#include "engine/animation/state_behaviour.h"
#include "engine/scene/component.h"

// The only link from a role's animation back to its logic.
namespace torvi {

/// On the state that opens an activity with a prop: starts the prop's timeline.
class ActionEnterBehaviour : public engine::StateBehaviour {
public:
    static void Describe(engine::Schema<ActionEnterBehaviour>& schema);
    void OnStateEnter(engine::Animator& animator, const engine::StateInfo&) override;

    /// 0 for the phone, 1 for the bottle.
    int test = 0;
};

/// On the state that is entered once for each loop: counts it, and fires the trigger that ends the activity.
class ActionLoopBehaviour : public engine::StateBehaviour {
public:
    void OnStateEnter(engine::Animator& animator, const engine::StateInfo&) override;
};

/// On the state that closes an activity: asks the role for its next step.
class ActionExitBehaviour : public engine::StateBehaviour {
public:
    static void Describe(engine::Schema<ActionExitBehaviour>& schema);
    void OnStateExit(engine::Animator& animator, const engine::StateInfo& state) override;

    /// For the log.
    std::string ActionName;
};

/// On "Sit_StandUp": lets the role set off once it stands.
class MotionBehaviour : public engine::StateBehaviour {
public:
    void OnStateExit(engine::Animator& animator, const engine::StateInfo& state) override;
};

}  // namespace torvi
