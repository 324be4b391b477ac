#include "app/components.h"

#include "engine/scene/registry.h"

namespace torvi {

void RegisterFeatureScreens(engine::Registry&) {}

}  // namespace torvi
