#include "screens/character/role_info_ui.h"

namespace torvi {

void RoleInfoUI::ShowEquipBag(bool) {}
void RoleInfoUI::ShowDownCard(bool) {}
void RoleInfoUI::ShowHandleResultPopUp(MsgResultBoxType, int) {}
void RoleInfoUI::RefreshEqContent() {}
void RoleInfoUI::RefreshBasePropteties() {}
void RoleInfoUI::ShowCardBag() {}
void RoleInfoUI::RefreshCardDataContent() {}
void RoleInfoUI::HideHandlePopUp() {}
void RoleInfoUI::RefreshBaseView() {}
void RoleInfoUI::RefreshChaStrMatList() {}
void RoleInfoUI::RefreshEqStrMatrList() {}
void RoleInfoUI::ShowCardStrengthList() {}
void RoleInfoUI::CharacterBreakShow() {}
void RoleInfoUI::EqBreak() {}
void RoleInfoUI::ShowCardBreakList() {}

}  // namespace torvi
