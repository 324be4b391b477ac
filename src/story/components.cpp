#include "app/components.h"

#include "engine/scene/registry.h"

namespace torvi {

void RegisterStory(engine::Registry&) {}

}  // namespace torvi
