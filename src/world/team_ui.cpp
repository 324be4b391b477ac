#include "world/team_ui.h"

namespace torvi {

void TeamUI::SaveTeam() {}
void TeamUI::LoadFightScene() {}

}  // namespace torvi
