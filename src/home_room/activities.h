#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/helpers/singleton.h"

namespace torvi {

/// What a role is doing. The number goes to its animator; the name tells its posture.
enum class ActionStateID {
    STATE_NONE = 0,
    STATE_STAND_IDLE = 1,
    STATE_STAND_QUIET = 2,
    STATE_SIT_IDLE = 100,
    STATE_SIT_STRETCH = 101,
    STATE_SIT_STRETCH2 = 102,
    STATE_SIT_QUIET = 103,
    STATE_SIT_WATCHPHONE = 104,
    STATE_SIT_DRINKWATER = 105,
    STATE_MOVE_WALKING = 1000,
    STATE_MOVE_UPSTAIR = 1001,
    STATE_MOVE_DOWNSTAIR = 1002,
};

std::span<const std::pair<std::string_view, ActionStateID>> EnumNames(ActionStateID);
std::string_view NameOf(ActionStateID state);
/// An unknown name is an error.
ActionStateID ParseActionState(std::string_view name);

/// `STATE_NONE` is none of the three.
bool IsSitting(ActionStateID state);
bool IsStanding(ActionStateID state);
bool IsMoving(ActionStateID state);

/// One activity.
struct ActionData {
    std::string actionId;
    ActionStateID actionStateId = ActionStateID::STATE_NONE;
    int loopMin = 0;
    /// Never drawn itself; 0 makes the activity endless.
    int loopMax = 0;
    /// The progress that each loop brings.
    int waitValue = 0;
};

/// The table of where each role may go and what it may do there.
class HakoRoomDataChecker : public Singleton<HakoRoomDataChecker> {
public:
    static constexpr std::string_view path_HakoRoomDatas = "Datas/HakoRoom/HakoRoomDatas";

    /// Reads the table anew. A malformed row is logged and left out.
    void init();

    /// Both give each id once, in the table's order.
    std::vector<std::string> getPosIds(std::string_view roleId) const;
    std::vector<std::string> getActionIds(std::string_view roleId, std::string_view posId) const;
    /// From the last row of that id, whichever role and position it is for.
    std::optional<ActionData> getActionData(std::string_view actionId) const;

private:
    struct Row {
        std::string roleId;
        std::vector<std::string> posIds;
        ActionData action;
    };

    std::vector<Row> data;
};

}  // namespace torvi
