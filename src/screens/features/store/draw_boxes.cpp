/*
 * Splits a draw's price between free and paid inspiration, shows the balances before and after,
 * and sends the draw once the player confirms. SetData has to run before showUI, which only prints
 * the numbers worked out there. When the paid share is not covered, SetData opens the recharge box
 * instead of finishing the sums.
 */
#include "screens/features/store/draw_boxes.h"

#include "controllers/features/store_msg_controller.h"
#include "controllers/role/role_msg_controller.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "framework/windows/ui_system.h"

namespace torvi {
namespace {

void ShowInspiration(engine::Label& total, engine::Label& parts, int paid, int free) {
    // Widened before adding, so two large balances cannot overflow an int.
    total.SetText(std::to_string(std::int64_t{paid} + free));
    parts.SetText(fmt::format("(付费部分: {}免费部分: {})", paid, free));
}

}  // namespace

void SureGetCardMsgBox::Describe(engine::Schema<SureGetCardMsgBox>& schema) {
    schema.Extends<UIMessageBox>()
        .Required("oldInsNum", &SureGetCardMsgBox::oldInsNum)
        .Required("newInsNum", &SureGetCardMsgBox::newInsNum)
        .Required("oldInsFreeAndNotFree", &SureGetCardMsgBox::oldInsFreeAndNotFree)
        .Required("newInsFreeAndNotFree", &SureGetCardMsgBox::newInsFreeAndNotFree)
        .Operation("SurePay", &SureGetCardMsgBox::SurePay)
        .Operation("HideUI", &SureGetCardMsgBox::HideUI);
}

void SureGetCardMsgBox::SetData(int activityId, int mode, int payType, int price) {
    _activityId = activityId;
    _mode = mode;
    _payType = payType;
    const CurrencyData& purse = RoleMsgController::Instance().currencyData;
    currFreeInspNum = purse.freeinspiration;
    // The two platform balances count as one paid balance here.
    currMoneyInspNum = purse.androidinspiration + purse.iosinspiration;

    // Free-first with a price of 50 and 30 free takes 30 free and 20 paid. Any other way to pay
    // leaves the whole 50 to the paid balance.
    const int fromFree = payType == kFreeFirst ? std::min(price, currFreeInspNum) : 0;
    const int fromPaid = price - fromFree;
    newFreeInspNum = currFreeInspNum - fromFree;
    if (currMoneyInspNum >= fromPaid) {
        newMoneyInspNum = currMoneyInspNum - fromPaid;
        return;
    }
    // This box may be gone once SetData returns, so a caller has to test its reference again
    // before calling showUI.
    if (payType == kFreeFirst) Cancel();
    UISystem::Instance().CreateMessageBox(RechargeMsgBox::kTemplate);
}

void SureGetCardMsgBox::showUI() {
    ShowInspiration(*oldInsNum, *oldInsFreeAndNotFree, currMoneyInspNum, currFreeInspNum);
    ShowInspiration(*newInsNum, *newInsFreeAndNotFree, newMoneyInspNum, newFreeInspNum);
}

void SureGetCardMsgBox::SurePay() {
    // Both start at 0, so nothing is sent before SetData has named a draw.
    if (_activityId == 0 || _mode == 0) return;
    UISystem::Instance().CreateLoadingBox();
    HideUI();
    StoreMsgController::Instance().CSGetCard_Activity(_activityId, _mode, kStorePlatform);
}

void SureGetCardMsgBox::HideUI() {
    UISystem::Instance().DestroyMessageBox(this);
}

void RechargeMsgBox::Describe(engine::Schema<RechargeMsgBox>& schema) {
    schema.Extends<UIMessageBox>()
        .Operation("OnCancel", &RechargeMsgBox::OnCancel)
        .Operation("OnRecharge", &RechargeMsgBox::OnRecharge);
}

void RechargeMsgBox::OnCancel() {
    UISystem::Instance().DestroyMessageBox(this);
}

}  // namespace torvi
