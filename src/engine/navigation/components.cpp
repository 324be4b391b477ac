/*
 * Makes the navigation graph and the agent that walks on it known to the registry.
 */
#include "engine/modules.h"
#include "engine/navigation/nav_graph.h"
#include "engine/navigation/path_agent.h"
#include "engine/scene/registry.h"

namespace engine {

void StartNavigation(Registry& registry) {
    registry.Add<NavGraph, PathAgent>();
}

}  // namespace engine
