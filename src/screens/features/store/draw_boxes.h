#pragma once

#include "framework/windows/ui_message_box.h"

namespace engine {
class Label;
}  // namespace engine

namespace torvi {

/// The platform that the store's requests name, on every device.
inline constexpr const char* kStorePlatform = "IOS";

/// Asks before a draw, showing the player's inspiration as it is and as it will be.
class SureGetCardMsgBox : public UIMessageBox {
public:
    static constexpr std::string_view kTemplate = "GUI/MessageBox/SureGetCardMsgBox";
    /// The ways to pay. Any other counts as paid inspiration only.
    static constexpr int kPaidOnly = 1, kFreeFirst = 2;

    static void Describe(engine::Schema<SureGetCardMsgBox>& schema);

    /// When the player cannot pay, the recharge box opens: in place of this one for a free-first draw, else over it.
    void SetData(int activityId, int mode, int payType, int price);
    void showUI();
    void SurePay();
    void HideUI();

    engine::Ref<engine::Label> oldInsNum, newInsNum, oldInsFreeAndNotFree, newInsFreeAndNotFree;
    int currFreeInspNum = 0, currMoneyInspNum = 0;
    int newFreeInspNum = 0, newMoneyInspNum = 0;
    int _activityId = 0;
    int _mode = 0;
    int _payType = kPaidOnly;
};

/// Tells the player that there is too little inspiration.
class RechargeMsgBox : public UIMessageBox {
public:
    static constexpr std::string_view kTemplate = "GUI/MessageBox/RechargeMsgBox";

    static void Describe(engine::Schema<RechargeMsgBox>& schema);

    void OnCancel();
    /// The game sells nothing for money.
    void OnRecharge() {}
};

}  // namespace torvi
