/*
 * Runs a role's life between its walks: fading in, taking up activities, deciding what follows
 * them, and fading out. The room must call init first, since the animator, the progress component
 * and the special positions are fetched there. An activity is stored by prepareAction, begins in
 * rotateFinished once the role has arrived and turned, and is followed up in doNewAction, which
 * asks the room for the next step.
 */
#include "home_room/hako_role.h"

#include "battle/rules/battle_calculator.h"
#include "battle_view/visuals/alpha_controller.h"
#include "engine/animation/animator.h"
#include "engine/scene/scene.h"
#include "home_room/archivement_value.h"
#include "home_room/hako_room.h"

namespace torvi {

void HakoRole::Describe(engine::Schema<HakoRole>& schema) {
    schema.Extends<engine::PathAgent>()
        .Required("roleId", &HakoRole::roleId)
        .Optional("walkingSpeed", &HakoRole::walkingSpeed)
        .Optional("upStairSpeed", &HakoRole::upStairSpeed)
        .Optional("downStairSpeed", &HakoRole::downStairSpeed)
        .Optional("rotationDuration", &HakoRole::rotationDuration)
        .Optional("radius", &HakoRole::radius)
        .Optional("walkingPriority", &HakoRole::walkingPriority)
        .Optional("leftHand", &HakoRole::leftHand)
        .Optional("rightHand", &HakoRole::rightHand)
        .Optional("ifDrawGizmo", &HakoRole::ifDrawGizmo)
        .Optional("roleColorFlag", &HakoRole::roleColorFlag)
        .Operation("walk", &HakoRole::walk)
        .Operation("upStair", &HakoRole::upStair)
        .Operation("downStair", &HakoRole::downStair)
        .Operation("setState", &HakoRole::setState);
}

void HakoRole::init(HakoRoom& owner) {
    room = &owner;
    archivementValue = Get<ArchivementValue>();
    animator = Get<engine::Animator>();
    upstairPos = owner.Special(POS_TYPE::POS_UPSTAIR);
    downstairPos = owner.Special(POS_TYPE::POS_DOWNSTAIR);
    overlookingPos = owner.Special(POS_TYPE::POS_OVERLOOKING);
    substitutionPos = owner.Special(POS_TYPE::POS_SUBSTITUTION);
}

void HakoRole::newBorn() {
    showState(ActionStateID::STATE_STAND_IDLE);
    currentEventPos = substitutionPos;
    enterEventPos(*currentEventPos);

    AlphaController& fade = *Get<AlphaController>();
    fade.setCharacterAlpha(0);
    fade.isTransparent = true;
    // The callback is set before the fade starts, and the role keeps the entrance reserved until
    // it fires.
    fade.opaqueFinished = {this, &HakoRole::WalkIn};
    fade.beOpaque();
}

void HakoRole::WalkIn() {
    leaveEventPos(*currentEventPos);
    enterEventPos(*downstairPos);
    // OnPathComplete then sets off without foretelling the walk or waiting for other roles.
    isPreCalculatePath = false;
    moveTo(*downstairPos, {this, [this] { room->changeRolePosAndActionImmediately(*this); }});
}

void HakoRole::exitHakoRoom() {
    // The reservation goes before the fade, so the spot counts as free while the role is still
    // vanishing.
    if (currentEventPos) leaveEventPos(*currentEventPos);
    AlphaController& fade = *Get<AlphaController>();
    fade.transparentFinished = {this, [this] { room->destroyHakoRole(*this); }};
    fade.beTransparent();
}

void HakoRole::enterEventPos(EventPos& position) {
    engine::LogInfo("({})进入地点<{}>!", roleId, position.EventPosId());
    position.addHakoRole(*this);
}

void HakoRole::leaveEventPos(EventPos& position) {
    engine::LogInfo("({})离开地点<{}>!", roleId, position.EventPosId());
    position.removeHakoRole(*this);
}

void HakoRole::setActionInPos(ActionStateID state, EventPos& position) {
    // No reservation is made here. A caller that wants the place held must also call
    // enterEventPos.
    currentEventPos = &position;
    animator->Play(IsStanding(state) ? "Idle" : "Sit_Idle");
    Owner().SetRotation(position.Owner().Rotation());
    Owner().SetPosition(position.Owner().Position());
    showState(state);
    position.hasRoleWaiting = true;
}

void HakoRole::setLoopCountForThisAction(const ActionData& activity) {
    Dice dice = BattleCalculator::RandomInstance();
    ArchivementValue& progress = *archivementValue;
    // A loopMax of 0 means endless, and the count then stands at 1. Equal bounds, or a loopMax
    // below loopMin, give loopMin without a draw: 2 and 2 give 2.
    progress.isLoopInfinite = activity.loopMax == 0;
    progress.actionLoopCount = progress.isLoopInfinite               ? 1
                               : activity.loopMin < activity.loopMax ? dice.Next(activity.loopMin, activity.loopMax)
                                                                     : activity.loopMin;
    progress.increaseValue = static_cast<float>(activity.waitValue);
    progress.currentLoopCount = progress.actionLoopCount;
    synchronizeLoopCountInAnim();
}

void HakoRole::prepareAction(ActionData activity) {
    // The reset comes first, so that it cannot undo the counts written next. Those are read from
    // the stored copy, since the argument has been moved from.
    archivementValue->resetValue();
    setLoopCountForThisAction(currentActionData.emplace(std::move(activity)));
}

void HakoRole::increaseArchivementValue() {
    archivementValue->updateValue();
    synchronizeLoopCountInAnim();
}

void HakoRole::doNewAction() {
    keepIdle();
    // A full progress value takes precedence over finished loops. The role then leaves only if its
    // own chance comes up and the room allows it, and otherwise changes position. With neither
    // condition met it just stays idle.
    if (archivementValue->ifCurrentValueMax()) {
        const bool leaves = archivementValue->ifReachedWalkOffProbability() && room->checkIfHakoRoleCanWorkOff();
        leaves ? room->startOverlookingHakoRoom(*this) : room->changeRolePosAndAction(*this);
    } else if (archivementValue->ifAnimLoopFinished()) {
        // The lookout is the last stop, so finished loops there lead out of the room instead of to
        // another activity.
        const bool atLookout = currentEventPos->posType == POS_TYPE::POS_OVERLOOKING;
        atLookout ? room->exitHakoRoom(*this) : room->changeRoleActionInTheCurrentPos(*this);
    }
}

void HakoRole::keepIdle() {
    showState(IsSitting(actionStateId)    ? ActionStateID::STATE_SIT_IDLE
              : IsStanding(actionStateId) ? ActionStateID::STATE_STAND_IDLE
                                          : actionStateId);
}

void HakoRole::rotateFinished() {
    const POS_TYPE type = currentEventPos->posType;
    if (type == POS_TYPE::POS_SUBSTITUTION) exitHakoRoom();
    if (type != POS_TYPE::POS_EVENT && type != POS_TYPE::POS_OVERLOOKING) return;

    if (currentActionData) {
        showState(currentActionData->actionStateId);
        // With an empty list, ifCollideWithAllRoles passes this role over, so one who is busy with
        // an activity bars nobody's way.
        movingWayPointPosList.clear();
        colliderPosIdx = -1;
        currentEventPos->hasRoleWaiting = true;
        engine::LogInfo("{}开始进行活动{}", roleId, NameOf(actionStateId));
    }
    arriveInTheTarget.CallOnce();
}

void HakoRole::setAction(const std::string& actionId) {
    const std::optional<ActionData> activity = HakoRoomDataChecker::Instance().getActionData(actionId);
    if (!activity) return engine::LogError("there is no activity \"{}\"", actionId);
    setAction(*activity);
}

void HakoRole::showState(ActionStateID state) {
    actionStateId = state;
    synchronizeAnim();
}

void HakoRole::synchronizeAnim() {
    // The animator gets the enumerator's number, so its transitions depend on the numeric values
    // of ActionStateID.
    animator->SetInteger("actionState", static_cast<int>(actionStateId));
}

void HakoRole::synchronizeLoopCountInAnim() {
    animator->SetInteger("loopCount", archivementValue->currentLoopCount);
}

}  // namespace torvi
