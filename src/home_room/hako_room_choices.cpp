/*
 * Decides where a role goes next and what it plays there, and carries the move out. `Assign` draws
 * a free position and an activity from the table, then hands both to one of three endings: `Place`
 * puts the role there, `Queue` adds a request to the manager, and `Send` runs its request at once.
 * Queued and sent moves both pass through `Reserve`, which swaps the role's positions before any
 * walking starts. A role that finds no position is put on `undecided_` with its ending, so that
 * the same draw can be repeated.
 */
#include "battle/rules/battle_calculator.h"
#include "engine/scene/scene.h"
#include "home_room/archivement_value.h"
#include "home_room/hako_role.h"
#include "home_room/hako_room.h"

namespace torvi {
namespace {

/// Draws one of the role's activities at a position: not the running one, if there is another.
std::optional<ActionData> DrawActivity(const HakoRole& role, const EventPos& position, Dice& dice) {
    const HakoRoomDataChecker& table = HakoRoomDataChecker::Instance();
    std::vector<std::string> ids = table.getActionIds(role.roleId, position.EventPosId());
    if (ids.empty()) {
        engine::LogWarning("此角色无对应活动配置！");
        return std::nullopt;
    }
    // The running activity is left out even when the role changes position. With a, b and c on
    // offer and b running, the draw is between a and c; with b alone, b is played again.
    if (role.currentActionData && ids.size() > 1) std::erase(ids, role.currentActionData->actionId);
    return table.getActionData(ids.at(dice.Next(0, ids.size())));
}

}  // namespace

void HakoRoom::ActionRequest::excute() const {
    // The request carries only a state, so the activity is looked up again by that state's name.
    // An id in the table must therefore be the name of a state to be found here.
    const std::optional<ActionData> activity = HakoRoomDataChecker::Instance().getActionData(NameOf(actionStateId));
    if (activity) {
        role->prepareAction(*activity);
    } else {
        // It still goes, since it has given its old position up.
        engine::LogError("there is no activity {}", NameOf(actionStateId));
        role->currentActionData.reset();
    }
    role->moveTo(*pos);
    engine::LogInfo("{}  requestId:{} --  移动到活动地点{}执行{}", role->roleId, requestId, pos->EventPosId(),
                    NameOf(activity.value_or(ActionData()).actionStateId));
}

void HakoRoom::ActionRequestManger::excuteRequest() {
    // Requests whose role is gone leave first, so that they neither block the queue nor reach
    // `excute`, which uses the role unchecked.
    std::erase_if(requests, [](const ActionRequest& request) { return !request.role; });
    if (requests.empty() || requests.front().pos->hasRoleWaiting) return;
    // A copy, because `pop_front` destroys the element that a reference would point to.
    const ActionRequest head = requests.front();
    requests.pop_front();
    head.role->isPreCalculatePath = true;
    head.excute();
}

std::vector<engine::Ref<EventPos>> HakoRoom::CandidatesFor(const HakoRole& role, const std::vector<std::string>& ids,
                                                           bool vacatedOnly) const {
    std::vector<engine::Ref<EventPos>> candidates;
    for (const engine::Ref<EventPos>& position : eventPoses) {
        // The role's own position counts as open although the role itself holds it, so that
        // staying remains possible when nothing else is free.
        const bool open = (!position->hasHakoRoleOccupied() && !(vacatedOnly && position->hasRoleWaiting)) ||
                          position == role.currentEventPos;
        if (open && std::ranges::count(ids, position->EventPosId()) > 0) candidates.push_back(position);
    }
    // Staying is the last resort: with A, B and the current C open, C is dropped; with C alone it
    // is kept, and `Assign` changes only the activity.
    if (candidates.size() > 1) std::erase(candidates, role.currentEventPos);
    return candidates;
}

void HakoRoom::Assign(HakoRole& role, Ending ending) {
    const std::vector<std::string> ids = HakoRoomDataChecker::Instance().getPosIds(role.roleId);
    if (ids.empty()) return engine::LogWarning("此角色无对应地点配置！");
    // A queued move waits for the last holder to set off; one that goes at once would walk into it.
    const std::vector<engine::Ref<EventPos>> candidates = CandidatesFor(role, ids, ending == &HakoRoom::Send);
    // A role that has no place at all yet waits out of sight.
    role.Owner().SetActive(role.currentEventPos || !candidates.empty());
    if (candidates.empty()) {
        // A role caught between two activities would otherwise go on with its walking animation
        // while it waits.
        if (IsMoving(role.actionStateId)) role.showState(ActionStateID::STATE_STAND_IDLE);
        undecided_.emplace_back(&role, [this, &role, ending] { Assign(role, ending); });
        return;
    }

    Dice dice = BattleCalculator::RandomInstance();
    const engine::Ref<EventPos> position = candidates.at(dice.Next(0, candidates.size()));
    if (position == role.currentEventPos) {
        // A move to where it is would wait for it to leave, and hold the queue for good.
        role.archivementValue->resetValue();
        return changeRoleActionInTheCurrentPos(role);
    }
    // The activity is drawn before the ending runs, so a position without one for this role leaves
    // its present position untouched.
    if (const auto activity = DrawActivity(role, *position, dice)) (this->*ending)(role, *position, *activity);
}

void HakoRoom::Place(HakoRole& role, EventPos& position, const ActionData& activity) {
    role.enterEventPos(position);
    role.prepareAction(activity);
    role.setActionInPos(activity.actionStateId, position);
    engine::LogInfo("初始化角色 <{}> 设置到活动地点  <{}>  执行 <{}>", role.Owner().Name(), position.EventPosId(),
                    NameOf(activity.actionStateId));
}

HakoRoom::ActionRequest HakoRoom::Reserve(HakoRole& role, EventPos& position, const ActionData& activity) {
    // The old position is given up before the new one is entered, since `enterEventPos` comes with
    // a new current position. A role that has none yet skips this step.
    if (role.currentEventPos) role.leaveEventPos(*role.currentEventPos);
    role.enterEventPos(position);
    // The number follows the last waiting request and starts at 0 in an empty queue. A sent move
    // is not added, so after a waiting 4 it gets 5, and so does the next queued one; the number is
    // a label for the log, not a unique key.
    return {manager.getNextId(), &role, &position, ParseActionState(activity.actionId)};
}

void HakoRoom::Queue(HakoRole& role, EventPos& position, const ActionData& activity) {
    manager.addActionRequest(Reserve(role, position, activity));
}

void HakoRoom::Send(HakoRole& role, EventPos& position, const ActionData& activity) {
    const ActionRequest request = Reserve(role, position, activity);
    role.isPreCalculatePath = false;
    request.excute();
}

// Needs a role that has a position. When the table offers no activity there, the running one
// simply goes on.
void HakoRoom::changeRoleActionInTheCurrentPos(HakoRole& role) {
    Dice dice = BattleCalculator::RandomInstance();
    const std::optional<ActionData> activity = DrawActivity(role, *role.currentEventPos, dice);
    if (!activity) return;
    role.currentActionData = activity;
    role.setLoopCountForThisAction(*activity);
    role.showState(activity->actionStateId);
    engine::LogInfo("{} 在当前地点{}执行{}", role.Owner().Name(), role.currentEventPos->EventPosId(),
                    NameOf(activity->actionStateId));
}

}  // namespace torvi
