/*
 * Turns the JSON of a stay and of a district into records, column by column.
 */
#include "controllers/map/map_records.h"

#include "data/tables/table_reader.h"

namespace torvi {

std::shared_ptr<PlayerStateInfo> PlayerStateInfo::Read(const engine::Json& coordinate) {
    const auto stay = std::make_shared<PlayerStateInfo>();
    // `energy` and `eventpointsList` are not read here and keep their defaults; the "Energy"
    // column fills `Energy`, which differs only by its capital.
    Columns(coordinate)
        .Read("MapID", stay->MapID)
        .Read("DistrictID", stay->DistrictID)
        .Read("EnterTime", stay->EnterTime)
        .Read("Native", stay->Native)
        .Read("Duration", stay->durateion)
        .Read("Energy", stay->Energy);
    return stay;
}

SiteData SiteData::Read(int mapId, int siteId, const engine::Json& state) {
    // Both ids come from the caller, and `state` supplies only the status and the lock times.
    SiteData site{.mapId = mapId, .siteId = siteId};
    Columns(state)
        .Read("DistrictStatus", site.districtStatus)
        .Read("LockedDistrictTime", site.lockedDistrictTime)
        .Read("LockedDuration", site.lockedDuration);
    return site;
}

}  // namespace torvi
