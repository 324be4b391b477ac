/*
 * Makes the room's scene components known through the registry that the caller passes in, and its
 * animation state behaviours and timeline asset through tables that the engine shares, all in one
 * call.
 */
#include "app/components.h"

#include "engine/cinema/timeline_player.h"
#include "engine/scene/registry.h"
#include "home_room/action_behaviours.h"
#include "home_room/action_time_line.h"
#include "home_room/archivement_value.h"
#include "home_room/expression_uv.h"
#include "home_room/hako_role.h"
#include "home_room/hako_room.h"
#include "home_room/head_look_at.h"

namespace torvi {

void RegisterHomeRoom(engine::Registry& registry) {
    registry.Add<HakoRoom, EventPos, HakoRole, ArchivementValue, HeadLookAt, ExpressionUV>();
    registry.Add<ActionTimeLineController, ActionTimeLine, InteractionItem>();

    engine::StateBehaviours& behaviours = engine::Shared<engine::StateBehaviours>();
    behaviours.Add<ActionEnterBehaviour>();
    behaviours.Add<ActionLoopBehaviour>();
    behaviours.Add<ActionExitBehaviour>();
    behaviours.Add<MotionBehaviour>();
    engine::Shared<engine::PlayableAssets>().Add<MyPlayableAsset>();
}

}  // namespace torvi
