#include "world/settle_ui.h"

namespace torvi {

void SettleUI::ShowContent() {}

}  // namespace torvi
