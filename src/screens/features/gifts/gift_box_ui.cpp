/*
 * Fills a message box with two lists of gifts, those waiting and those taken, and runs the box
 * that confirms taking them all. On its first frame the gift box reads both dictionaries from
 * PresentBoxMsgController and makes a GiftItem row for each entry. The button for taking
 * everything opens ReceiveAllMsgBox, which sends the request itself and then closes. While open,
 * that box borrows a blur panel under the UI camera, so it notes the panel's state first and puts
 * it back on destruction.
 */
#include "screens/features/gifts/gift_box_ui.h"

#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/grid.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_bar.h"
#include "engine/ui/ui_camera.h"
#include "framework/windows/ui_system.h"
#include "screens/features/common/rows.h"
#include "screens/features/gifts/gift_item.h"

namespace torvi {
namespace {

constexpr float kScrollBarDelay = 1;
constexpr int kBlurDepth = 8;

// Clears the grid first, so filling it again replaces the rows instead of adding to them.
void FillList(engine::Object& grid, const PresentBoxMsgController::Gifts& gifts, bool received) {
    grid.DestroyChildren();
    for (const auto& [id, gift] : gifts) {
        const auto row = AddRow<GiftItem>(grid);
        row->SetData(gift);
        row->ShowItem();
        // Has to follow ShowItem: both write getTimeLabel, and the date of taking must be the one
        // that stays.
        if (received) row->ShowReceived();
    }
    grid.Get<engine::Grid>()->SetEnabled(true);
}

}  // namespace

void GiftBoxUI::Describe(engine::Schema<GiftBoxUI>& schema) {
    schema.Extends<UIMessageBox>()
        .Required("GiftGrid", &GiftBoxUI::GiftGrid)
        .Required("historyGrid", &GiftBoxUI::historyGrid)
        .Required("scrollView", &GiftBoxUI::scrollView)
        .Required("giftScrollBar", &GiftBoxUI::giftScrollBar)
        .Required("giftCountLabel", &GiftBoxUI::giftCountLabel)
        .Required("receiveAllBtn", &GiftBoxUI::receiveAllBtn)
        .Required("takeLabel", &GiftBoxUI::takeLabel)
        .Required("takeLabelEn", &GiftBoxUI::takeLabelEn)
        .Required("takeHisLabel", &GiftBoxUI::takeHisLabel)
        .Required("takeHisLabelEn", &GiftBoxUI::takeHisLabelEn)
        .Required("takeBar", &GiftBoxUI::takeBar)
        .Required("hisBar", &GiftBoxUI::hisBar)
        .Operation("ShowBar", &GiftBoxUI::ShowBar)
        .Operation("OnReceiveAll", &GiftBoxUI::OnReceiveAll)
        .Operation("SelectTake", &GiftBoxUI::SelectTake)
        .Operation("SelectTakeHis", &GiftBoxUI::SelectTakeHis)
        .Operation("HideUI", &GiftBoxUI::HideUI);
}

void GiftBoxUI::OnFirstFrame() {
    const PresentBoxMsgController& box = PresentBoxMsgController::Instance();
    ShowGiftList(box.giftDic, box.giftHistoryDic);
}

void GiftBoxUI::ShowGiftList(const PresentBoxMsgController::Gifts& waiting,
                             const PresentBoxMsgController::Gifts& history) {
    FillList(*GiftGrid, waiting, false);
    FillList(*historyGrid, history, true);
    giftCountLabel->SetText(fmt::format("礼物数:{}件", PresentBoxMsgController::Instance().giftDic.Size()));
    // One full bag still leaves gifts that can be taken, such as gold or those for the other bag.
    // With 300 orders and 299 cards the button stays usable; at 300 of both it is blocked.
    if (IsOrderBagFull() && IsCardBagFull()) receiveAllBtn->SetInteractable(false);
    After(kScrollBarDelay, {this, &GiftBoxUI::ShowBar});
}

void GiftBoxUI::ShowBar() {
    takeBar->SetActive(true);
    hisBar->SetActive(true);
}

void GiftBoxUI::OnReceiveAll() {
    UISystem::Instance().CreateMessageBox(ReceiveAllMsgBox::kTemplate);
}

// A tab has two captions, so a switch recolours four labels, the chosen pair white and the other
// black.
void GiftBoxUI::ColorTabs(engine::Color waiting, engine::Color history) {
    for (const auto& label : {takeLabel, takeLabelEn}) label->SetColor(waiting);
    for (const auto& label : {takeHisLabel, takeHisLabelEn}) label->SetColor(history);
}

void GiftBoxUI::HideUI() {
    UISystem::Instance().DestroyMessageBox(this);
}

void ReceiveAllMsgBox::Describe(engine::Schema<ReceiveAllMsgBox>& schema) {
    schema.Extends<UIMessageBox>()
        .Operation("ReceiveAllGift", &ReceiveAllMsgBox::ReceiveAllGift)
        .Operation("HideUI", &ReceiveAllMsgBox::HideUI);
}

void ReceiveAllMsgBox::OnFirstFrame() {
    blurry = UISystem::Instance().uiCamera->Owner().Find("BlurryBg");
    if (!blurry) return;
    const auto panel = blurry->Get<engine::Panel>();
    // Must be read before SetDepth below; the other way round, OnDestroy would put back 8 instead
    // of the panel's own depth.
    formerBlurDepth_ = panel->Depth();
    blurWasShown_ = blurry->IsActiveSelf();
    panel->SetDepth(kBlurDepth);
}

// The loading box goes up before the request is sent, and the confirmation closes without waiting
// for the reply.
void ReceiveAllMsgBox::ReceiveAllGift() {
    UISystem::Instance().CreateLoadingBox();
    PresentBoxMsgController::Instance().CSGetPresentAll();
    HideUI();
}

void ReceiveAllMsgBox::HideUI() {
    UISystem::Instance().DestroyMessageBox(this);
}

void ReceiveAllMsgBox::OnDestroy() {
    // OnFirstFrame is what sets blurry, so a box destroyed before that, or one that found no blur,
    // must not write the default depth 0 and hidden state into the panel.
    if (!blurry) return;
    blurry->Get<engine::Panel>()->SetDepth(formerBlurDepth_);
    blurry->SetActive(blurWasShown_);
}

}  // namespace torvi
