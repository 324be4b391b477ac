#pragma once

#include "data/tables/item_tables.h"
#include "framework/windows/ui_window.h"

namespace torvi {

enum class MsgResultBoxType { Strength = 1, Break = 2, BreakDown = 3 };

/// The window of the player's characters, their orders and their command cards.
class RoleInfoUI : public UIWindow {
public:
    static constexpr std::string_view kTemplate = "GUI/RoleInfo/RoleInfoUI";

    void ShowEquipBag(bool);
    void ShowDownCard(bool);
    void ShowHandleResultPopUp(MsgResultBoxType, int);
    void RefreshEqContent();
    void RefreshBasePropteties();
    void ShowCardBag();
    void RefreshCardDataContent();
    void HideHandlePopUp();
    void RefreshBaseView();
    void RefreshChaStrMatList();
    void RefreshEqStrMatrList();
    void ShowCardStrengthList();
    void CharacterBreakShow();
    void EqBreak();
    void ShowCardBreakList();

    std::shared_ptr<UnCapItemInfo> uncapInfoTemp;
};

}  // namespace torvi
