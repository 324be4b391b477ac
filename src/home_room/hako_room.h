#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "home_room/activities.h"
#include "home_room/event_pos.h"

namespace torvi {

/// The scheduler of the home room. It brings roles in, draws their next positions and activities from the table, lets
/// their moves go one at a time, and leads them out. It runs for as long as its scene does.
class HakoRoom : public engine::Component {
public:
    /// A move of a role to a position, with the activity to play there.
    struct ActionRequest {
        void excute() const;

        int requestId;
        engine::Ref<HakoRole> role;
        engine::Ref<EventPos> pos;
        ActionStateID actionStateId;
    };

    /// The moves that wait, in order.
    struct ActionRequestManger {
        void addActionRequest(ActionRequest request) { requests.push_back(std::move(request)); }
        int getNextId() const { return requests.empty() ? 0 : requests.back().requestId + 1; }
        /// Runs the oldest, unless somebody is still at its position: then it holds back all the others too.
        void excuteRequest();

        std::deque<ActionRequest> requests;
    };

    static void Describe(engine::Schema<HakoRoom>& schema);

    /// The two repeating jobs. Each gives the seconds until its next run.
    float TryCheckRequest();
    float observeRoleNumber();

    void createInitialHakoRoles();
    bool checkIfNeedToCreateNewHakoRole() const;
    void createNewHakoRole();

    /// These draw a position and an activity, and then place the role there, queue its move, or send it at once.
    /// While no position is free they are tried again at every run of the request job.
    void setRolePosAndAction(HakoRole& role) { Assign(role, &HakoRoom::Place); }
    void changeRolePosAndAction(HakoRole& role) { Assign(role, &HakoRoom::Queue); }
    void changeRolePosAndActionImmediately(HakoRole& role) { Assign(role, &HakoRoom::Send); }
    /// Keeps the role's progress.
    void changeRoleActionInTheCurrentPos(HakoRole& role);

    /// The way out: up the stairs, to the lookout, to the entrance, and gone.
    bool checkIfHakoRoleCanWorkOff() const;
    void startOverlookingHakoRoom(HakoRole& role);
    void exitHakoRoom(HakoRole& role);
    void destroyHakoRole(HakoRole& role);

    /// Whether the role must wait before it sets off.
    bool ifCollideWithAllRoles(HakoRole& role) const;

    engine::Ref<EventPos> getEventPos(std::string_view id) const;
    const engine::Ref<EventPos>& Special(POS_TYPE type) const { return particularPoses.at(static_cast<int>(type)); }
    void clearRoleEventPos(const HakoRole& role);

    int hakoRoleMax = 4;
    /// Names of models under "Models/Prefabs/HakoRoom/".
    std::vector<std::string> initialHakoRoles;
    std::vector<std::string> hakoRolePrefabNames;
    std::vector<engine::Ref<EventPos>> eventPoses;
    /// The four special positions, in the order of `POS_TYPE`.
    std::vector<engine::Ref<EventPos>> particularPoses;
    /// Hidden when the room starts.
    engine::Ref<engine::Object> collisionObjs;
    float doRequestTick = 0.8f;
    float roleReBornTick = 4;

    /// In the order in which they came in.
    std::vector<engine::Ref<HakoRole>> hakoRoles;
    ActionRequestManger manager;

private:
    using Ending = void (HakoRoom::*)(HakoRole&, EventPos&, const ActionData&);

    void OnFirstFrame() override;
    engine::Task Repeat(float (HakoRoom::*job)());
    /// Empty, with an error in the log, when there is no such model.
    engine::Ref<HakoRole> AddRole(const std::string& name);
    bool IsFree(std::initializer_list<POS_TYPE> positions) const;
    bool IsAnyoneAbove(float height) const;

    void Assign(HakoRole& role, Ending ending);
    /// With `vacatedOnly`, leaves out the positions whose last holder has not yet set off.
    std::vector<engine::Ref<EventPos>> CandidatesFor(const HakoRole& role, const std::vector<std::string>& ids,
                                                     bool vacatedOnly) const;
    void Place(HakoRole& role, EventPos& position, const ActionData& activity);
    void Queue(HakoRole& role, EventPos& position, const ActionData& activity);
    void Send(HakoRole& role, EventPos& position, const ActionData& activity);
    ActionRequest Reserve(HakoRole& role, EventPos& position, const ActionData& activity);
    void GoOnToLookout(HakoRole& role);

    std::vector<engine::Callback<>> undecided_;
};

}  // namespace torvi
