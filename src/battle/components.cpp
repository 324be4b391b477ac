#include "app/components.h"

#include "engine/scene/registry.h"

namespace torvi {

void RegisterBattle(engine::Registry&) {}

}  // namespace torvi
