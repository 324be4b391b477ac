#include "app/components.h"

#include "engine/scene/registry.h"

namespace torvi {

void RegisterWorld(engine::Registry&) {}

}  // namespace torvi
