#include "app/components.h"

#include "engine/scene/registry.h"

namespace torvi {

void RegisterBattleView(engine::Registry&) {}

}  // namespace torvi
