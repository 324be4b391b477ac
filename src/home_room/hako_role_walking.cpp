/*
 * Takes a role from an order to walk to its arrival. moveTo stores the goal and searches for a
 * path; OnPathComplete then either sets off at once or foretells the walk and waits until the room
 * finds it clear. SetOff makes the goal the current position. On arrival the role turns to the
 * position's facing before rotateFinished takes over, except at the two stair positions, where
 * just the arrival step runs. retry_ holds either a delayed search or the wait for a clear way, so
 * a new order cancels whichever is pending.
 */
#include "engine/animation/animator.h"
#include "engine/render/gizmos.h"
#include "engine/scene/scene.h"
#include "home_room/hako_role.h"
#include "home_room/hako_room.h"
#include "home_room/head_look_at.h"

namespace torvi {
namespace {

/// Two minutes of walking. A walk that has not ended by then never will.
constexpr std::size_t kMostPredictedSteps = 6000;
constexpr float kSearchRetrySeconds = 0.5f;
/// Within this many degrees of a position's facing, the turn is done.
constexpr float kFacingTolerance = 5;

std::string_view Flag(bool value) {
    return value ? "True" : "False";
}

}  // namespace

void HakoRole::OnCreate() {
    canMove = false;
    engine::Shared<engine::Gizmos>().AddSource(this, {this, &HakoRole::OnDrawGizmos});
}

void HakoRole::moveTo(EventPos& position, engine::Callback<> step) {
    // This replaces an order that is still pending. currentEventPos stays as it is until SetOff,
    // so until then the role still counts as being at its old place.
    targetEventPos = &position;
    callBackMoveFinished = std::move(step);
    targetPosition = position.Owner().Position();
    engine::LogInfo("MoveTo:{}", position.EventPosId());
    isWaitingCheckPath = false;
    StartSearch();
}

void HakoRole::StartSearch() {
    retry_.Stop();
    // Setting off empties the target, so a retry that comes later ends here.
    if (!targetEventPos) return;
    if (SearchPath(targetPosition, static_cast<int>(targetEventPos->mask))) {
        engine::LogInfo("开始寻路:{}", targetEventPos->EventPosId());
    } else {
        retry_ = After(kSearchRetrySeconds, {this, &HakoRole::StartSearch});
    }
}

void HakoRole::OnPathFailed() {
    engine::LogWarning("{} finds no way, and will try again", roleId);
    retry_.Stop();
    retry_ = After(kSearchRetrySeconds, {this, &HakoRole::StartSearch});
}

void HakoRole::OnPathComplete() {
    // It does not follow the new path before it has set off.
    canMove = false;
    // While a retry is due, this path was for a goal that has since been replaced.
    if (retry_.IsRunning()) return;
    engine::LogInfo("{} -- isPreCalculatePath:{}", roleId, Flag(isPreCalculatePath));
    if (!isPreCalculatePath) return readyToMove();

    preCalculateMovement();
    if (TryCheckPath() == 0) return;
    isWaitingCheckPath = true;
    retry_ = Run(WaitForClearWay());
}

engine::Task HakoRole::WaitForClearWay() {
    // Each test reuses the points foretold in OnPathComplete, which still hold because the role
    // has not moved. A test that gives 0 has already called readyToMove.
    for (float wait; isWaitingCheckPath && (wait = TryCheckPath()) > 0;) co_await engine::Seconds(wait);
}

float HakoRole::TryCheckPath() {
    if (room->ifCollideWithAllRoles(*this)) {
        engine::LogInfo("{} 等待......{}", roleId, animator->CurrentState().nameHash);
        return waitingDuration;
    }
    isWaitingCheckPath = false;
    readyToMove();
    return 0;
}

void HakoRole::readyToMove() {
    engine::LogInfo("{} 准备移动...... {}", roleId, NameOf(actionStateId));
    // A seated role only changes its state here, and sets off when transitToIdleFinished is
    // called.
    IsStanding(actionStateId) || IsMoving(actionStateId) ? SetOff() : showState(ActionStateID::STATE_STAND_IDLE);
}

void HakoRole::transitToIdleFinished() {
    if (targetEventPos) SetOff();
}

void HakoRole::SetOff() {
    // The flag belongs to the place being left, so it must be cleared before currentEventPos
    // becomes the goal. Moving the pending step and goal out leaves room for the next moveTo while
    // this walk is under way.
    if (currentEventPos) currentEventPos->hasRoleWaiting = false;
    arriveInTheTarget = std::exchange(callBackMoveFinished, nullptr);
    currentEventPos = std::exchange(targetEventPos, nullptr);
    simpleMove();
}

void HakoRole::simpleMove() {
    RestartPath();
    walk();
    colliderPosIdx = -1;
    canMove = true;
    engine::LogInfo("{}开始移动！", roleId);
}

void HakoRole::SetGait(ActionStateID gait, float speed) {
    maxSpeed = speed;
    showState(gait);
}

void HakoRole::OnTriggerEnter(const engine::Ref<engine::Collider>& volume) {
    const std::string& name = volume->Owner().Name();
    const float climb = SteeringDirection().y;
    if (!canMove || climb == 0) return;
    // Going up, "bottom" starts the stair gait and "top" ends it; going down, it is the other way
    // round.
    if (name == "bottom") climb > 0 ? upStair() : walk();
    if (name == "top") climb > 0 ? walk() : downStair();
}

void HakoRole::OnTargetReached() {
    const engine::Ref<EventPos> position = currentEventPos;
    if (position && (position->posType == POS_TYPE::POS_UPSTAIR || position->posType == POS_TYPE::POS_DOWNSTAIR)) {
        arriveInTheTarget.CallOnce();
    } else {
        canMove = false;
        isRotate = true;
        showState(ActionStateID::STATE_STAND_IDLE);
    }
    if (position)
        engine::LogInfo("{}到达目标<{}> waiting:{}", roleId, position->EventPosId(), Flag(position->hasRoleWaiting));
}

void HakoRole::OnPhysicsStep() {
    if (!isRotate || !currentEventPos) return;
    const engine::Object& goal = currentEventPos->Owner();
    const auto remaining = [&] { return engine::DeltaAngle(Owner().Euler().y, goal.Euler().y); };
    // With a physics step of 0.02 s and a duration of 0.2 s, each step takes a tenth of what
    // remains: 90 degrees become 81, then 72.9, and fall below 5 after 28 steps. The cap keeps a
    // very short duration from overshooting.
    const float share = std::min(engine::Clock::kPhysicsStep / rotationDuration, 1.0f);
    Owner().RotateAround(Owner().Position(), engine::kUp, remaining() * share);
    if (std::abs(remaining()) >= kFacingTolerance) return;

    isRotate = false;
    Owner().SetRotation(goal.Rotation());
    rotateFinished();
}

void HakoRole::preCalculateMovement() {
    movingWayPointPosList.clear();
    colliderPosIdx = -1;
    // The walk is stepped on a copy of the agent's motion by the rule that moves it live, so nothing of the role, its
    // agent or the scene changes, and no volume or arrival is reported.
    Motion motion = RestartedMotion();
    // There is one point for each physics step, so an index also measures time. The starting point
    // is stored even if the goal is already within reach.
    do {
        movingWayPointPosList.push_back(motion.position);
    } while (Step(motion, engine::Clock::kPhysicsStep) > endReachedDistance &&
             movingWayPointPosList.size() < kMostPredictedSteps);
}

int HakoRole::getCurrentWayPointPos() const {
    if (movingWayPointPosList.empty()) return -1;
    const auto distance = [here = Owner().Position()](engine::Vec3 point) { return glm::distance(point, here); };
    return static_cast<int>(std::ranges::min_element(movingWayPointPosList, {}, distance) -
                            movingWayPointPosList.begin());
}

bool HakoRole::ifCollideOtherRoleInMoving(const HakoRole& other) {
    colliderPosIdx = -1;
    const std::vector<engine::Vec3>&mine = movingWayPointPosList, &theirs = other.movingWayPointPosList;
    int i = getCurrentWayPointPos(), j = other.getCurrentWayPointPos();
    // Both lists advance one physics step at a time, each from its role's present place: with i =
    // 0 and j = 40, mine[10] is compared with theirs[50]. With both radii at 0.4, centres 0.8
    // apart or closer count as a touch. The test ends with the shorter list, and an index of -1
    // gives no collision.
    for (; i >= 0 && j >= 0 && i < std::ssize(mine) && j < std::ssize(theirs); ++i, ++j) {
        if (!ifTwoRolePosCollider(mine[i], theirs[j], radius + other.radius)) continue;
        colliderPosIdx = i;
        return true;
    }
    return false;
}

void HakoRole::OnDrawGizmos(engine::Gizmos& gizmos) {
    constexpr float kDotRadius = 0.01f;
    if (!ifDrawGizmo) return;
    gizmos.Polyline(CurrentPath(), roleColorFlag.WithAlpha(0.4f));
    gizmos.Circle(Owner().Position(), radius, roleColorFlag);
    for (const engine::Vec3& point : movingWayPointPosList) gizmos.Circle(point, kDotRadius, roleColorFlag);
    if (colliderPosIdx != -1) {
        for (const float divisor : {1.0f, 2.0f, 3.0f, 4.0f}) {
            gizmos.Circle(movingWayPointPosList.at(colliderPosIdx), radius / divisor, roleColorFlag);
        }
    }
    if (const auto head = Get<HeadLookAt>()) head->draw(gizmos);
}

}  // namespace torvi
