/*
 * Maps activity states to their names and holds the table of which role may do what at which
 * position. Posture is read from the state's name, not its number. init turns each JSON row into a
 * Row, and the queries then walk those rows from end to end; before init they find nothing. Ids
 * are compared as exact text.
 */
#include "home_room/activities.h"

#include "engine/core/text.h"
#include "engine/scene/scene.h"

namespace torvi {
namespace {

using enum ActionStateID;
using Named = std::pair<std::string_view, ActionStateID>;

// NameOf and the posture tests depend on this list, so a new state needs an entry here as well as
// in the enum.
constexpr Named kStates[] = {
    {"STATE_NONE", STATE_NONE},
    {"STATE_STAND_IDLE", STATE_STAND_IDLE},
    {"STATE_STAND_QUIET", STATE_STAND_QUIET},
    {"STATE_SIT_IDLE", STATE_SIT_IDLE},
    {"STATE_SIT_STRETCH", STATE_SIT_STRETCH},
    {"STATE_SIT_STRETCH2", STATE_SIT_STRETCH2},
    {"STATE_SIT_QUIET", STATE_SIT_QUIET},
    {"STATE_SIT_WATCHPHONE", STATE_SIT_WATCHPHONE},
    {"STATE_SIT_DRINKWATER", STATE_SIT_DRINKWATER},
    {"STATE_MOVE_WALKING", STATE_MOVE_WALKING},
    {"STATE_MOVE_UPSTAIR", STATE_MOVE_UPSTAIR},
    {"STATE_MOVE_DOWNSTAIR", STATE_MOVE_DOWNSTAIR},
};

void AddOnce(std::vector<std::string>& ids, const std::string& id) {
    if (std::ranges::count(ids, id) == 0) ids.push_back(id);
}

}  // namespace

// The argument's value is ignored; its type alone picks the overload.
std::span<const Named> EnumNames(ActionStateID) {
    return kStates;
}

std::string_view NameOf(ActionStateID state) {
    const auto found = std::ranges::find(kStates, state, &Named::second);
    // A state without an entry gives "", which contains no posture word, so all three tests below
    // are false for it.
    return found == std::end(kStates) ? "" : found->first;
}

ActionStateID ParseActionState(std::string_view name) {
    return engine::fields::ReadEnum<ActionStateID>(name);
}

bool IsSitting(ActionStateID state) {
    // "STATE_SIT_IDLE" matches here and in neither of the other tests. A new name should contain
    // just one of SIT, STAND and MOVE, or the postures overlap.
    return engine::Contains(NameOf(state), "SIT");
}

bool IsStanding(ActionStateID state) {
    return engine::Contains(NameOf(state), "STAND");
}

bool IsMoving(ActionStateID state) {
    return engine::Contains(NameOf(state), "MOVE");
}

void HakoRoomDataChecker::init() {
    // Cleared before loading, so a table that cannot be read leaves no rows of an earlier one
    // behind.
    data.clear();
    const std::shared_ptr<engine::TextAsset> asset = engine::Load<engine::TextAsset>(path_HakoRoomDatas);
    if (!asset) return engine::LogError("未找到 {}", path_HakoRoomDatas);

    // Stays an empty array if parsing fails, and the loop then has no rows to read.
    engine::Json rows = engine::Json::Array();
    engine::Guard(path_HakoRoomDatas, [&] { rows = engine::Json::Parse(asset->Text()); });
    for (std::size_t i = 0; rows.IsArray() && i < rows.Size(); ++i) {
        // Each row has its own guard, so the rows after a malformed one are still read. The log
        // counts rows from 1.
        engine::Guard(fmt::format("{}, row {}", path_HakoRoomDatas, i + 1), [this, &row = rows[i]] {
            // A queued move carries its activity as a state, so the id must name one.
            const std::string id(NameOf(ParseActionState(row["ActionId"].Text())));
            const ActionData action{id, ParseActionState(row["PlayAnim"].Text()), row["LoopMin"].ToInt(),
                                    row["LoopMax"].ToInt(), row["WaitValue"].ToInt()};
            const std::string roleId = row["RoleId"].Text();
            // One row can serve several positions: a PosId of "a_b" puts it at both "a" and "b".
            const std::vector<std::string> posIds = engine::Split(row["PosId"].Text(), '_');
            // Comes last, after every field has been read, so a row that fails halfway adds
            // nothing.
            data.push_back({roleId, posIds, action});
        });
    }
}

std::vector<std::string> HakoRoomDataChecker::getPosIds(std::string_view roleId) const {
    std::vector<std::string> ids;
    for (const Row& row : data) {
        if (row.roleId != roleId) continue;
        for (const std::string& id : row.posIds) AddOnce(ids, id);
    }
    return ids;
}

std::vector<std::string> HakoRoomDataChecker::getActionIds(std::string_view roleId, std::string_view posId) const {
    std::vector<std::string> ids;
    for (const Row& row : data) {
        if (row.roleId == roleId && std::ranges::count(row.posIds, posId) > 0) AddOnce(ids, row.action.actionId);
    }
    return ids;
}

std::optional<ActionData> HakoRoomDataChecker::getActionData(std::string_view actionId) const {
    // Walks from the back: if rows 2 and 5 share an id, row 5 is found first. An unknown id gives
    // an empty optional.
    const auto last = std::find_if(data.rbegin(), data.rend(),
                                   [actionId](const Row& row) { return row.action.actionId == actionId; });
    return last == data.rend() ? std::nullopt : std::optional(last->action);
}

}  // namespace torvi
