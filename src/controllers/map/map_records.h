#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Json;
}

namespace torvi {

/// The player's stay in a district.
struct PlayerStateInfo {
    /// From the "coordinate" object of a reply.
    static std::shared_ptr<PlayerStateInfo> Read(const engine::Json& coordinate);

    std::string MapID;
    std::string DistrictID;
    std::int64_t EnterTime = 0;  ///< in Unix seconds
    std::string Native;          ///< the id of the quest point where the avatar stands
    int durateion = 0;           ///< the seconds that the stay may last
    std::vector<int> eventpointsList;
    int Energy = 0;  ///< what is left
    int energy = 0;  ///< what the last walk cost
};

/// The server's state of one district.
struct SiteData {
    /// The values of `districtStatus`.
    static constexpr int kLocked = 1, kOpen = 2, kEntered = 3;

    static SiteData Read(int mapId, int siteId, const engine::Json& state);

    int mapId = 0;
    int siteId = 0;
    int districtStatus = 0;
    std::int64_t lockedDistrictTime = 0;  ///< when the lock began, in Unix seconds
    int lockedDuration = 0;
};

/// A walk that the player asks for.
struct WalkInSiteInfo {
    int districtid = 0;
    int mapid = 0;
    /// The ids of the quest points on the way, without the one where the walk starts.
    std::vector<std::string> route;
};

/// The quest step that a battle belongs to.
struct FightInfo {
    int questid = 0;
    int questtype = 0;
    int stageId = 0;
    int stepid = 0;
};

}  // namespace torvi
