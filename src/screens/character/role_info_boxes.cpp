/*
 * Asks the player to confirm strengthening, uncapping and dismantling, and shows the outcome once
 * the answer is in. BeginRequest keeps a snapshot of the target as it was before the request, and
 * ShowHandleResultPopUp takes that snapshot to compare it with the target's present state. Each of
 * the two boxes has its own reference in the window and its own hide method. Closing a dismantling
 * result also runs FinishDismantling, which brings the panels behind it up to date.
 */
#include "controllers/role/role_msg_controller.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "framework/windows/ui_system.h"
#include "screens/character/boxes.h"
#include "screens/character/goods_rows.h"
#include "screens/character/role_info_ui.h"

namespace torvi {
namespace {

constexpr engine::Vec3 kBoxPosition{0, -65, 4500};

// One question of the confirmation box, chosen by type and target together, and the window's
// method that runs when the player agrees.
struct Question {
    MsgBoxType type;
    int target;
    const char* text;
    void (RoleInfoUI::*confirm)();
};

// Breaking a limit has its own targets for orders and cards, while characters use kAskCharacter
// for both strengthening and breaking. A pair without a row here leaves the sure button without a
// handler from this table.
constexpr Question kQuestions[] = {
    {MsgBoxType::Strength, RoleInfoUI::kAskOrder, "是否对装备进行强化？", &RoleInfoUI::EqStrengDel},
    {MsgBoxType::Strength, RoleInfoUI::kAskCard, "是否对指令卡进行强化？", &RoleInfoUI::CardStrengthDel},
    {MsgBoxType::Strength, RoleInfoUI::kAskCharacter, "是否对角色进行强化？", &RoleInfoUI::ChaStrengthBtnDelg},
    {MsgBoxType::Break, RoleInfoUI::kAskBreakOrder, "是否突破当前秩序等级上限？", &RoleInfoUI::EqBreakBrnDel},
    {MsgBoxType::Break, RoleInfoUI::kAskBreakCard, "是否突破当前指令卡等级上限？", &RoleInfoUI::CardBreakDel},
    {MsgBoxType::Break, RoleInfoUI::kAskCharacter, "是否突破当前角色等级上限？", &RoleInfoUI::CharaBreakDel},
    {MsgBoxType::BreakDown, RoleInfoUI::kAskOrder, "是否对装备进行分解？", &RoleInfoUI::EqBreakDownDel},
    {MsgBoxType::BreakDown, RoleInfoUI::kAskCard, "是否对指令卡进行分解？", &RoleInfoUI::CardBreakDownDel},
};

void Close(const engine::Ref<UIMessageBox>& box) {
    // Lets the hide methods be called when no box was ever opened.
    if (!box) return;
    // A box that others opened meanwhile is above it, but under the camera that is off, where nobody can close it.
    box->isTopMessageBox() ? UISystem::Instance().DestroyMessageBox(box) : box->Owner().DestroyNow();
}

}  // namespace

// On false, sent_ keeps what it held, so a second attempt during a running request does not
// overwrite the snapshot that its answer will need.
bool RoleInfoUI::BeginRequest(const std::optional<Growable>& target) {
    if (!target || RoleMsgController::Instance().IsSpending()) return false;
    sent_ = target;
    return true;
}

void RoleInfoUI::ShowHandlePopUp(MsgBoxType type, int targetType) {
    msgBox = UISystem::Instance().CreateMessageBox<HandleMsgBox>(HandleMsgBox::kTemplate);
    if (!msgBox) return;
    PlaceBeforeCamera(msgBox->Owner(), kBoxPosition);
    for (const Question& question : kQuestions) {
        if (question.type != type || question.target != targetType) continue;
        msgBox->contentLabel->SetText(question.text);
        msgBox->sureBtn->onClick.Add({this, question.confirm});
    }
    for (const auto& button : {msgBox->cancelBtn, msgBox->retBtn}) {
        button->onClick.Add({this, &RoleInfoUI::HideHandlePopUp});
    }
    // For a break the title and notice stay as the template has them.
    if (type == MsgBoxType::Break) return;
    msgBox->titleLabel->SetText(type == MsgBoxType::Strength ? "强化提示" : "分解提示");
    msgBox->noticeLabel->SetText("强化会消耗一定的材料和金币哦！");
}

void RoleInfoUI::HideHandlePopUp() {
    Close(msgBox);
}

void RoleInfoUI::ShowHandleResultPopUp(MsgResultBoxType type, int targetType) {
    // Taking the snapshot out means that one request serves one result; a later answer cannot be
    // compared with old values.
    std::optional<Growable> before = std::exchange(sent_, std::nullopt);
    // A snapshot of another kind does not belong to this answer and is dropped.
    if (before && before->kind != targetType) before.reset();
    // The panels are refreshed before the early returns, so they show the new values even when no
    // box opens.
    RefreshBasePropteties();
    RefreshDetails();
    // A window that was opened after the request went out has nothing to compare or list.
    if (!before && type == MsgResultBoxType::BreakDown) return FinishDismantling(targetType);
    if (!before && type == MsgResultBoxType::Strength) return;

    // The reference is about to be overwritten, and an older result box could no longer be closed
    // through it.
    HideHandleResultPopUp();
    msgRelultBox = UISystem::Instance().CreateMessageBox<HandleResultMsgBox>(HandleResultMsgBox::kTemplate);
    if (!msgRelultBox) return;
    HandleResultMsgBox& box = *msgRelultBox;
    PlaceBeforeCamera(box.Owner(), kBoxPosition);

    // Read anew from the player's records: before holds the old stats and after the new ones. It
    // stays empty if nothing was sent or the target is gone.
    std::optional<Growable> after = before ? Growable::Owned(targetType, before->id) : std::nullopt;
    // The callback below captures this by value, because it runs after this method has returned.
    void (RoleInfoUI::*close)() = &RoleInfoUI::HideHandleResultPopUp;
    switch (type) {
        case MsgResultBoxType::Strength:
            box.titleLabel->SetText("强化结果");
            box.strengthPanel->SetActive(true);
            if (after) box.StrengthResultShow(before->stats, after->stats);
            break;
        case MsgResultBoxType::Break:
            box.titleLabel->SetText("突破成功");
            box.breakPanel->SetActive(true);
            // The character on display is used, so a character's break can be shown even without a
            // snapshot.
            if (targetType == RoleMsgController::kCharacter) after = Growable::Of(currentCharacter);
            if (after) box.BreakResultShow(targetType, after->tableId, after->uncap, after->rank);
            break;
        case MsgResultBoxType::BreakDown:
            box.titleLabel->SetText("分解成功");
            box.breakDownPanel->SetActive(true);
            box.BreakResultItemList(targetType);
            // Leaving this box must also refresh the lists, so both the button and the callback
            // get a different closing method.
            close =
                targetType == RoleMsgController::kOrder ? &RoleInfoUI::EqBreakDownOver : &RoleInfoUI::CardBreakDownOver;
            break;
    }
    box.sureBtn->onClick.Add({this, close});
    // A controller's key answers the box itself, not its button.
    box.SetCallback({this, [this, close](int) { (this->*close)(); }});
}

void RoleInfoUI::HideHandleResultPopUp() {
    Close(msgRelultBox);
}

void RoleInfoUI::EqBreakDownOver() {
    FinishDismantling(RoleMsgController::kOrder);
    HideHandleResultPopUp();
}

void RoleInfoUI::CardBreakDownOver() {
    FinishDismantling(RoleMsgController::kCard);
    HideHandleResultPopUp();
}

// The player may have left the detail, or the pop-up too, while the request was out.
void RoleInfoUI::FinishDismantling(int kind) {
    // The detail is closed before the pop-up is tested, so a pop-up that comes back with it is
    // rebuilt too. Showing it again empties the bag and fills it from the player's present goods.
    if (kind == RoleMsgController::kOrder) {
        if (equipCountentPanel->IsActive()) HideEquipContent();
        if (equipPop->IsActive()) ShowEquipPop();
    } else if (kind == RoleMsgController::kCard) {
        if (cardContentPanel->IsActive()) HideCardContent();
        if (cardPop->IsActive()) ShowCardPop();
    }
    // The menu needs a refresh only while a character is set and one of the two goods panels is on
    // screen.
    if (currentCharacter && (equipPanel->IsActive() || cardPanel->IsActive())) RefreshMenuView();
}

}  // namespace torvi
