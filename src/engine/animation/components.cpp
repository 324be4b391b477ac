#include "engine/modules.h"
#include "engine/scene/registry.h"

namespace engine {

void StartAnimation(Registry&) {}

}  // namespace engine
