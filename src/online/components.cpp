#include "app/components.h"

#include "engine/scene/registry.h"

namespace torvi {

void RegisterOnline(engine::Registry&) {}

}  // namespace torvi
