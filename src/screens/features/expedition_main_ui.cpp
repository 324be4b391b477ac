/*
 * Gives ShowPlayerExpeditionInfo an empty body, so calling it changes nothing.
 */
#include "screens/features/expedition_main_ui.h"

namespace torvi {

void ExpeditionMainUI::ShowPlayerExpeditionInfo() {}

}  // namespace torvi
