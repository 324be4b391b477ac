#pragma once

#include "controllers/features/present_box_msg_controller.h"
#include "framework/windows/ui_message_box.h"

namespace torvi {

/// The gifts that wait, and those that were taken.
class GiftBoxUI : public UIMessageBox {
public:
    static constexpr std::string_view kTemplate = "GUI/GiftBoxUI/GiftBoxUI";

    void ShowGiftList(const PresentBoxMsgController::Gifts&, const PresentBoxMsgController::Gifts&);
};

}  // namespace torvi
