/*
 * Gives four of the store's display methods empty bodies, so calling them changes nothing.
 */
#include "screens/features/store_ui.h"

namespace torvi {

void StoreUI::ShowCurrency() {}
void StoreUI::RefreshPageBtn() {}
void StoreUI::ShowInspirationFragmenList() {}
void StoreUI::ShowInspritationParticleList() {}

}  // namespace torvi
