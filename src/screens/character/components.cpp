#include "app/components.h"

#include "engine/scene/registry.h"

namespace torvi {

void RegisterCharacterScreens(engine::Registry&) {}

}  // namespace torvi
