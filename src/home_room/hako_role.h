#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/navigation/path_agent.h"
#include "engine/physics/collider.h"
#include "home_room/activities.h"

namespace engine {
class Animator;
class Gizmos;
}  // namespace engine

namespace torvi {

class ArchivementValue;
class EventPos;
class HakoRoom;

/// A note of what a role is doing, for scene content.
struct HakoRoleState {
    std::string actionId;
};

/// One of the room's characters. It walks where the room sends it, once its way is clear, and plays activities there.
/// Its animator tells it, through the state behaviours, when a loop has passed and when an activity is over.
class HakoRole : public engine::PathAgent, public engine::TriggerListener {
public:
    /// The seconds between two tests of a blocked way.
    static constexpr float waitingDuration = 2;

    static void Describe(engine::Schema<HakoRole>& schema);

    // Its life in the room.

    void init(HakoRoom& owner);
    /// Fades in at the entrance and walks down into the room.
    void newBorn();
    /// Fades out and has itself destroyed.
    void exitHakoRoom();
    void enterEventPos(EventPos& position);
    void leaveEventPos(EventPos& position);

    // Activities.

    /// Puts it at a position at once.
    void setActionInPos(ActionStateID state, EventPos& position);
    void setLoopCountForThisAction(const ActionData& activity);
    /// Takes an activity up with its progress reset, to be played on arrival.
    void prepareAction(ActionData activity);
    void increaseArchivementValue();
    /// After an activity: another here, another position, or the way out.
    void doNewAction();
    void keepIdle();
    /// These three leave the animator as it is.
    void setState(ActionStateID state) { actionStateId = state; }
    void setAction(const ActionData& activity) { actionStateId = activity.actionStateId; }
    void setAction(const std::string& actionId);
    /// Sets the state and tells the animator.
    void showState(ActionStateID state);
    void synchronizeAnim();
    void synchronizeLoopCountInAnim();

    // Walking.

    /// A search that is turned away or fails is tried again until it succeeds. `step` runs on arrival.
    void moveTo(EventPos& position, engine::Callback<> step = {});
    /// Sets off, after standing up if it is seated.
    void readyToMove();
    /// It has stood up.
    void transitToIdleFinished();
    void simpleMove();
    /// It faces the way of its position.
    void rotateFinished();
    void walk() { SetGait(ActionStateID::STATE_MOVE_WALKING, walkingSpeed); }
    void upStair() { SetGait(ActionStateID::STATE_MOVE_UPSTAIR, upStairSpeed); }
    void downStair() { SetGait(ActionStateID::STATE_MOVE_DOWNSTAIR, downStairSpeed); }

    // Keeping out of each other's way.

    /// Foretells its walk along the current path, without moving.
    void preCalculateMovement();
    /// Sets off and gives 0 when the way is clear, else the seconds to wait.
    float TryCheckPath();
    /// The index of the foretold point nearest to it; -1 without any.
    int getCurrentWayPointPos() const;
    /// Whether the two would touch if both walked on from now.
    bool ifCollideOtherRoleInMoving(const HakoRole& other);
    static bool ifTwoRolePosCollider(engine::Vec3 a, engine::Vec3 b, float distance) {
        return glm::distance(a, b) <= distance;
    }

    /// Also its model's name, and its "RoleId" in the table.
    std::string roleId;
    float walkingSpeed = 0.7f;
    float upStairSpeed = 0.7f;
    float downStairSpeed = 0.7f;
    float rotationDuration = 0.2f;
    float radius = 0.4f;
    /// A role waits for a standing one with a greater number.
    int walkingPriority = 0;
    engine::Ref<engine::Object> leftHand;
    engine::Ref<engine::Object> rightHand;
    bool ifDrawGizmo = true;
    engine::Color roleColorFlag;

    engine::Ref<HakoRoom> room;
    engine::Ref<ArchivementValue> archivementValue;
    engine::Ref<engine::Animator> animator;
    ActionStateID actionStateId = ActionStateID::STATE_NONE;
    std::optional<ActionData> currentActionData;
    /// Where it is or, once it has set off, where it is going.
    engine::Ref<EventPos> currentEventPos;
    /// Where it has been sent but has not yet set off for.
    engine::Ref<EventPos> targetEventPos;
    /// Its walks are foretold and tested before it sets off.
    bool isPreCalculatePath = false;
    bool isWaitingCheckPath = false;
    bool isRotate = false;
    /// Where it will be at each physics step after setting off.
    std::vector<engine::Vec3> movingWayPointPosList;
    /// Where in that list the last test found a collision; -1 for nowhere.
    int colliderPosIdx = -1;

private:
    void OnCreate() override;
    void OnPhysicsStep() override;
    void OnPathComplete() override;
    void OnPathFailed() override;
    void OnTargetReached() override;
    void OnTriggerEnter(const engine::Ref<engine::Collider>& volume) override;
    void OnDrawGizmos(engine::Gizmos& gizmos);

    void StartSearch();
    engine::Task WaitForClearWay();
    void SetOff();
    void SetGait(ActionStateID gait, float speed);
    void WalkIn();

    engine::Ref<EventPos> upstairPos;
    engine::Ref<EventPos> downstairPos;
    engine::Ref<EventPos> overlookingPos;
    engine::Ref<EventPos> substitutionPos;
    engine::Vec3 targetPosition{0};
    /// The arrival steps of the walk that is pending, and of the one under way.
    engine::Callback<> callBackMoveFinished;
    engine::Callback<> arriveInTheTarget;
    engine::TaskHandle retry_;
};

}  // namespace torvi
