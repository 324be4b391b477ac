#include "world/site_map_ui.h"

namespace torvi {

void SiteMapUI::SetActiveNum(int) {}
void SiteMapUI::SetActiveNum(double) {}
void SiteMapUI::SureBack() {}
void SiteMapUI::RefreshUIData() {}

}  // namespace torvi
