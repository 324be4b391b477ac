/*
 * Lets animator states drive the role that sits beside the animator. Entering a prop state starts
 * a timeline, each entry of a loop state adds progress and may fire a trigger, and leaving a
 * closing state asks the role for its next action. The behaviours keep no progress of their own;
 * it lives in the role's ArchivementValue.
 */
#include "home_room/action_behaviours.h"

#include "engine/animation/animator.h"
#include "engine/scene/scene.h"
#include "home_room/action_time_line.h"
#include "home_room/archivement_value.h"
#include "home_room/hako_role.h"

namespace torvi {
namespace {

// The prefix of the item tells the timeline player where to get the prop: "0_" spawns a copy.
struct Interaction {
    const char* timeline;
    const char* item;
};

// The timelines are named after one character, and serve them all.
constexpr Interaction kInteractions[] = {{"Pella_PlayPhone", "0_Iphone"}, {"Pella_DrinkWater", "1_Bottle"}};

}  // namespace

void ActionEnterBehaviour::Describe(engine::Schema<ActionEnterBehaviour>& schema) {
    schema.Optional("test", &ActionEnterBehaviour::test);
}

void ActionEnterBehaviour::OnStateEnter(engine::Animator& animator, const engine::StateInfo&) {
    // Any index outside the table starts no timeline, and the state plays without a prop.
    if (test < 0 || test >= std::ssize(kInteractions)) return;
    const engine::Ref<HakoRole> role = animator.Get<HakoRole>();
    ActionTimeLineController::Instance()->playTimeLine(role, kInteractions[test].timeline, {kInteractions[test].item},
                                                       {role->rightHand});
}

void ActionLoopBehaviour::OnStateEnter(engine::Animator& animator, const engine::StateInfo&) {
    HakoRole& role = *animator.Get<HakoRole>();
    ArchivementValue& progress = *role.archivementValue;
    role.increaseArchivementValue();
    // Full progress takes precedence: the loop count is then left alone, and only one of the two
    // triggers is fired.
    if (progress.ifCurrentValueMax()) {
        animator.SetTrigger("ArchivementValueMax");
    } else {
        // The count drops before it is tested, so an entry with 1 loop left brings it to 0 and
        // fires the trigger on that same entry.
        progress.updateLoopCount();
        if (progress.ifAnimLoopFinished()) animator.SetTrigger("LoopCountMax");
    }
    role.synchronizeLoopCountInAnim();
}

void ActionExitBehaviour::Describe(engine::Schema<ActionExitBehaviour>& schema) {
    schema.Optional("ActionName", &ActionExitBehaviour::ActionName);
}

void ActionExitBehaviour::OnStateExit(engine::Animator& animator, const engine::StateInfo& state) {
    HakoRole& role = *animator.Get<HakoRole>();
    // A role without a current action is logged as "STATE_NONE", the state of a default
    // ActionData.
    engine::LogInfo("OnStateExit:{}完成活动{} normalizedTime:{} ActionName:{} shortNameHash:{}", role.roleId,
                    NameOf(role.currentActionData.value_or(ActionData()).actionStateId), state.normalizedTime,
                    ActionName, state.nameHash);
    role.doNewAction();
}

void MotionBehaviour::OnStateExit(engine::Animator& animator, const engine::StateInfo& state) {
    if (state.IsName("Sit_StandUp")) animator.Get<HakoRole>()->transitToIdleFinished();
}

}  // namespace torvi
