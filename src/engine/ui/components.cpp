#include "engine/modules.h"
#include "engine/scene/registry.h"

namespace engine {

void StartUi(Registry&) {}

}  // namespace engine
