/*
 * Adds the component types of the world screens and scenes to the registry, grouped by where they
 * are used. The headers supply the type names, so a type added to a list needs its header here
 * too.
 */
#include "app/components.h"

#include "engine/scene/registry.h"
#include "world/city.h"
#include "world/map_site_info.h"
#include "world/map_ui.h"
#include "world/map_widgets.h"
#include "world/player_role.h"
#include "world/quest_rows.h"
#include "world/quest_ui.h"
#include "world/road_path.h"
#include "world/settle_ui.h"
#include "world/site_map_ui.h"
#include "world/team_ui.h"

namespace torvi {

// Each type stands in exactly one of the lists; look through them all before adding another.
void RegisterWorld(engine::Registry& registry) {
    registry.Add<RoadPath, PlayerRole, Role, City, CameraFollow, BuildTransparent, Build>();
    registry.Add<MapPlayerInfo, MessagePanel>();
    registry.Add<MapUI, SiteMoudle, SiteItem, EnterSiteMsgBox>();
    registry.Add<SiteMapUI, SiteMsgUI, MapSiteInfo, SitePointMoudle, SureBackMsgBox, BackofTimeMsgBox>();
    registry.Add<QuestUI, TaskItem, GiveUpQuestMsgBox, QuestItem, QuestContentUI, ActionItem, EnemyHead>();
    registry.Add<TeamUI, TeamRoleItem, MakeTeamRoleItem, MakeTeamMsgBox, SettleUI, SettleRoleItem>();
}

}  // namespace torvi
