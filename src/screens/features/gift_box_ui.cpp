/*
 * Supplies ShowGiftList with an empty body, so calling it changes nothing.
 */
#include "screens/features/gift_box_ui.h"

namespace torvi {

void GiftBoxUI::ShowGiftList(const PresentBoxMsgController::Gifts&, const PresentBoxMsgController::Gifts&) {}

}  // namespace torvi
