/*
 * Registers timelines as a kind of asset and the cinema components with the registry, all in one
 * call for the module.
 */
#include "engine/cinema/camera_brain.h"
#include "engine/cinema/path_follower.h"
#include "engine/cinema/spline_path.h"
#include "engine/cinema/target_group.h"
#include "engine/cinema/timeline_player.h"
#include "engine/modules.h"
#include "engine/scene/registry.h"

namespace engine {

void StartCinema(Registry& registry) {
    Shared<Resources>().AddKind(kAssetKind<Timeline>);
    registry.Add<CameraBrain, CameraDolly, FollowTransposer, TargetGroup, VirtualCamera>();
    registry.Add<PathFollower, SplinePath, TimelinePlayer>();
}

}  // namespace engine
