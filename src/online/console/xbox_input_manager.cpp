/*
 * Resets the controller state, reads axes from the shared engine input and closes the controller
 * prompt.
 */
#include "online/console/xbox_input_manager.h"

#include "engine/input/input.h"
#include "framework/windows/general_message_box.h"
#include "online/console/xbox_sdk.h"

namespace torvi {

void XBoxInputManager::InitData() {
    FirstControllerId = 0;
    HaveMainGamepad = false;
}

float XBoxInputManager::GetAxis(std::string_view axis) const {
    return engine::Shared<engine::Input>().Axis(axis);
}

bool XBoxInputManager::CanShowPop() const {
    return !HaveMainGamepad && XBoxSDK::Instance().CurrentUser;
}

void XBoxInputManager::ClosePopupActiveGamepad() {
    // The member is emptied before Cancel runs, so a second close finds no box to cancel.
    if (const engine::Ref<GeneralMessageBox> box = std::exchange(m_GeneralMessageBox, nullptr)) box->Cancel();
}

}  // namespace torvi
