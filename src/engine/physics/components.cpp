#include "engine/modules.h"
#include "engine/scene/registry.h"

namespace engine {

void StartPhysics(Registry&) {}

}  // namespace engine
