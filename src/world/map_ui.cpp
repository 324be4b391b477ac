#include "world/map_ui.h"

namespace torvi {

void MapUI::RefreshSiteInfo() {}
void MapUI::RefreshActionData() {}
void MapUI::EnterSite() {}

}  // namespace torvi
