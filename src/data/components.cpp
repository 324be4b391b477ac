#include "app/components.h"

#include "engine/scene/registry.h"

namespace torvi {

void RegisterData(engine::Registry&) {}

}  // namespace torvi
