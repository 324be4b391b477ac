#include "world/map_site_info.h"

namespace torvi {

void MapSiteInfo::RefreshData() {}

}  // namespace torvi
