#include "app/components.h"

#include "engine/scene/registry.h"
#include "screens/features/currency_ui.h"
#include "screens/features/main_ui.h"

namespace torvi {

void RegisterFeatureScreens(engine::Registry& registry) {
    registry.Add<MainUI, CurrencyUI>();
}

}  // namespace torvi
