#include "engine/modules.h"
#include "engine/scene/registry.h"

namespace engine {

void StartAudio(Registry&, bool) {}

}  // namespace engine
