#pragma once

#include "controllers/features/present_box_msg_controller.h"
#include "framework/windows/ui_message_box.h"

namespace engine {
class Button;
class Label;
class ScrollBar;
}  // namespace engine

namespace torvi {

/// The gifts that wait, and those that were taken.
class GiftBoxUI : public UIMessageBox {
public:
    static constexpr std::string_view kTemplate = "GUI/GiftBoxUI/GiftBoxUI";

    static void Describe(engine::Schema<GiftBoxUI>& schema);

    void ShowGiftList(const PresentBoxMsgController::Gifts& waiting, const PresentBoxMsgController::Gifts& history);
    void ShowBar();
    void OnReceiveAll();
    /// These only colour the tabs' captions: the template's toggles switch the lists.
    void SelectTake() { ColorTabs(engine::kWhite, engine::kBlack); }
    void SelectTakeHis() { ColorTabs(engine::kBlack, engine::kWhite); }
    void HideUI();

    engine::Ref<engine::Object> GiftGrid, historyGrid, scrollView;
    engine::Ref<engine::ScrollBar> giftScrollBar;
    engine::Ref<engine::Label> giftCountLabel;
    engine::Ref<engine::Button> receiveAllBtn;
    engine::Ref<engine::Label> takeLabel, takeLabelEn, takeHisLabel, takeHisLabelEn;
    engine::Ref<engine::Object> takeBar, hisBar;

private:
    void OnFirstFrame() override;
    void ColorTabs(engine::Color waiting, engine::Color history);
};

/// Asks before every gift is taken.
class ReceiveAllMsgBox : public UIMessageBox {
public:
    static constexpr std::string_view kTemplate = "GUI/MessageBox/ReceiveAllMsgBox";

    static void Describe(engine::Schema<ReceiveAllMsgBox>& schema);

    void ReceiveAllGift();
    void HideUI();

    engine::Ref<engine::Object> blurry;

private:
    void OnFirstFrame() override;
    /// However the box is closed, the shared blur goes back to how it was.
    void OnDestroy() override;

    int formerBlurDepth_ = 0;
    bool blurWasShown_ = false;
};

}  // namespace torvi
