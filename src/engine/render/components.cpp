#include "engine/modules.h"
#include "engine/scene/registry.h"

namespace engine {

void StartRender(Registry&) {}

}  // namespace engine
