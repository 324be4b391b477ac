#include "app/components.h"

#include "engine/scene/registry.h"

namespace torvi {

void RegisterFramework(engine::Registry&) {}

}  // namespace torvi
