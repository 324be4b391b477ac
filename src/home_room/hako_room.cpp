/*
 * Runs the cast of the room: who is in it, when someone enters and when someone leaves. The first
 * frame creates and places the initial roles, then starts two repeating tasks, one that serves
 * requests and one that lets in at most one newcomer a tick. Entry and exit share the stairs, and
 * both depend on the reservations and on how high the roles stand. A leaver passes through
 * startOverlookingHakoRoom, GoOnToLookout and exitHakoRoom, then fades out and is removed by
 * destroyHakoRole.
 */
#include "home_room/hako_room.h"

#include "battle/rules/battle_calculator.h"
#include "engine/scene/scene.h"
#include "home_room/hako_role.h"

namespace torvi {
namespace {

using enum POS_TYPE;

constexpr std::size_t kSpecialPositions = 4;
constexpr float kNewcomerYaw = -140;
// The stairs carry one role at a time: nobody enters, or leaves, while anyone is higher than this.
constexpr float kHeightBarringEntry = 1;
constexpr float kHeightBarringExit = 0.5f;
/// A newcomer who is lower than this is about to step into the room.
constexpr float kFootOfStairs = 1.5f;

/// Moves the role's reservation and sends it there.
void Lead(HakoRole& role, EventPos& position, engine::Callback<> onArrival = {}) {
    // currentEventPos changes only on setting off, so it still names the place to give up. The new
    // place is held from now on, though the role may have to wait before it walks.
    role.leaveEventPos(*role.currentEventPos);
    role.enterEventPos(position);
    role.moveTo(position, std::move(onArrival));
}

}  // namespace

void HakoRoom::Describe(engine::Schema<HakoRoom>& schema) {
    schema.Optional("hakoRoleMax", &HakoRoom::hakoRoleMax)
        .Optional("initialHakoRoles", &HakoRoom::initialHakoRoles)
        .Optional("hakoRolePrefabNames", &HakoRoom::hakoRolePrefabNames)
        .Required("eventPoses", &HakoRoom::eventPoses)
        .Required("particularPoses", &HakoRoom::particularPoses)
        .Optional("collisionObjs", &HakoRoom::collisionObjs)
        .Optional("doRequestTick", &HakoRoom::doRequestTick)
        .Optional("roleReBornTick", &HakoRoom::roleReBornTick);
}

void HakoRoom::OnFirstFrame() {
    if (collisionObjs) collisionObjs->SetActive(false);
    HakoRoomDataChecker::Instance().init();
    // init fetches four special positions for each role, so without them no role is created and
    // neither task starts.
    if (particularPoses.size() < kSpecialPositions) return engine::LogError("the room needs four special positions");

    createInitialHakoRoles();
    for (const engine::Ref<HakoRole>& role : hakoRoles) {
        role->init(*this);
        setRolePosAndAction(*role);
    }
    Run(Repeat(&HakoRoom::TryCheckRequest));
    Run(Repeat(&HakoRoom::observeRoleNumber));
}

engine::Task HakoRoom::Repeat(float (HakoRoom::*job)()) {
    for (float wait = doRequestTick;;) {
        std::erase(hakoRoles, nullptr);
        // The job's result sets the next wait. If it gives none, the last wait is used again.
        Guarded([&] { wait = (this->*job)(); });
        co_await engine::Seconds(wait);
    }
}

float HakoRoom::TryCheckRequest() {
    // The list is taken out first, so anything that a callback queues lands in the fresh list and
    // waits for the next tick.
    for (const engine::Callback<>& tryAgain : std::exchange(undecided_, {})) tryAgain();
    manager.excuteRequest();
    return doRequestTick;
}

float HakoRoom::observeRoleNumber() {
    if (checkIfNeedToCreateNewHakoRole()) createNewHakoRole();
    return roleReBornTick;
}

engine::Ref<HakoRole> HakoRoom::AddRole(const std::string& name) {
    const engine::Ref<engine::Object> model = engine::LoadTemplate("Models/Prefabs/HakoRoom/" + name);
    // The model is tested before it is instantiated, so a wrong name leaves hakoRoles as it was.
    // The caller still has to call init on the result.
    if (!model || !model->Get<HakoRole>()) {
        engine::LogError("there is no role model \"{}\"", name);
        return nullptr;
    }
    return hakoRoles.emplace_back(engine::Instantiate(model)->Get<HakoRole>());
}

void HakoRoom::createInitialHakoRoles() {
    // Newcomers are loaded now as well, so that none stalls the frame in which it enters.
    for (const std::string& name : hakoRolePrefabNames) engine::LoadTemplate("Models/Prefabs/HakoRoom/" + name);
    for (const std::string& name : initialHakoRoles) {
        if (const auto role = AddRole(name)) engine::LogInfo("{} 出场~~~~~~~~~~~", role->roleId);
    }
}

bool HakoRoom::IsFree(std::initializer_list<POS_TYPE> positions) const {
    return std::ranges::none_of(positions, [this](POS_TYPE type) { return Special(type)->hasHakoRoleOccupied(); });
}

bool HakoRoom::IsAnyoneAbove(float height) const {
    return std::ranges::any_of(hakoRoles,
                               [height](const auto& role) { return role && role->Owner().Position().y > height; });
}

bool HakoRoom::checkIfNeedToCreateNewHakoRole() const {
    return IsFree({POS_OVERLOOKING, POS_SUBSTITUTION, POS_UPSTAIR}) && std::ssize(hakoRoles) < hakoRoleMax &&
           !IsAnyoneAbove(kHeightBarringEntry);
}

void HakoRoom::createNewHakoRole() {
    if (std::ssize(hakoRoles) >= hakoRoleMax) return engine::LogInfo("登场人数已经达到上限!");
    const auto isHeld = [this](const auto& value, auto field) {
        return std::ranges::any_of(hakoRoles, [&](const auto& role) { return role && (*role).*field == value; });
    };
    std::vector<std::string> absent = hakoRolePrefabNames;
    // A role's id is also its model's name, so one that is already in the room cannot be drawn a
    // second time.
    std::erase_if(absent, [&](const std::string& name) { return isHeld(name, &HakoRole::roleId); });
    if (absent.empty()) return;
    const engine::Ref<HakoRole> role = AddRole(absent.at(BattleCalculator::RandomInstance().Next(0, absent.size())));
    if (!role) return;

    role->init(*this);
    role->Owner().SetPosition(Special(POS_SUBSTITUTION)->Owner().Position());
    role->Owner().SetEuler(engine::kUp * kNewcomerYaw);
    // The number that its own model carries counts as held too.
    int priority = 0;
    while (priority < hakoRoleMax && isHeld(priority, &HakoRole::walkingPriority)) ++priority;
    role->walkingPriority = priority < hakoRoleMax ? priority : -1;
    role->newBorn();
    engine::LogInfo("{} 登场~~~~~~~~~~~", role->roleId);
}

bool HakoRoom::checkIfHakoRoleCanWorkOff() const {
    // This asks for more than entry does: the foot of the stairs must be free too, and a role at a
    // height of 0.8 bars leaving but not entering.
    return IsFree({POS_SUBSTITUTION, POS_DOWNSTAIR, POS_OVERLOOKING, POS_UPSTAIR}) &&
           !IsAnyoneAbove(kHeightBarringExit);
}

void HakoRoom::startOverlookingHakoRoom(HakoRole& role) {
    Lead(role, *Special(POS_UPSTAIR), {this, [this, leaver = engine::Ref(&role)] { GoOnToLookout(*leaver); }});
}

void HakoRoom::GoOnToLookout(HakoRole& role) {
    // The activity is stored before the walk, so that rotateFinished finds it on arrival. Its
    // loops are finite, and once they are over doNewAction can send the role to the exit.
    role.prepareAction({.actionId = "", .actionStateId = ActionStateID::STATE_STAND_QUIET, .loopMin = 1, .loopMax = 3});
    Lead(role, *Special(POS_OVERLOOKING));
    role.showState(ActionStateID::STATE_STAND_QUIET);
    engine::LogInfo("{} 退场~~~~~~~~~~~", role.roleId);
}

void HakoRoom::exitHakoRoom(HakoRole& role) {
    // On arrival there, rotateFinished calls the role's own exitHakoRoom, which fades it out.
    Lead(role, *Special(POS_SUBSTITUTION));
}

void HakoRoom::destroyHakoRole(HakoRole& role) {
    // The role leaves the list while its address is still valid, and must not be used after
    // DestroyNow.
    std::erase(hakoRoles, &role);
    role.Owner().DestroyNow();
}

bool HakoRoom::ifCollideWithAllRoles(HakoRole& role) const {
    bool lastCollided = false;
    bool outranked = false;
    for (const engine::Ref<HakoRole>& other : hakoRoles) {
        if (!other || other == &role || other->movingWayPointPosList.empty()) continue;
        const bool comingDown = other->currentEventPos && other->currentEventPos->posType == POS_DOWNSTAIR;
        if (comingDown && other->Owner().Position().y < kFootOfStairs) return true;

        lastCollided = role.ifCollideOtherRoleInMoving(*other);
        // Someone on the move bars the way whatever the priorities are.
        if (lastCollided && IsMoving(other->actionStateId)) return true;
        outranked |= lastCollided && other->walkingPriority > role.walkingPriority;
    }
    return lastCollided && outranked;
}

engine::Ref<EventPos> HakoRoom::getEventPos(std::string_view id) const {
    const auto found =
        std::ranges::find_if(eventPoses, [id](const auto& position) { return position->EventPosId() == id; });
    return found == eventPoses.end() ? nullptr : *found;
}

void HakoRoom::clearRoleEventPos(const HakoRole& role) {
    // This goes through eventPoses and not through particularPoses.
    for (const engine::Ref<EventPos>& position : eventPoses) position->removeHakoRole(role);
}

}  // namespace torvi
