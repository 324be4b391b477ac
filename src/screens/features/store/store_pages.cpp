/*
 * Fills the pages of card draws and restyles the page buttons. SetData stores the activity and
 * switches off the buttons of expired modes; Show then lays out the buttons and wires the live
 * modes to OnGetCard, which opens the confirmation box with the draw's price and currency. SetData
 * must come first, as Show does nothing without an activity. It may be repeated to refresh a page.
 */
#include "screens/features/store/store_pages.h"

#include "controllers/features/store_msg_controller.h"
#include "data/tables/post_tables.h"
#include "engine/animation/pose_tweens.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "engine/ui/sprite.h"
#include "engine/ui/toggle.h"
#include "framework/windows/ui_system.h"
#include "screens/features/common/formats.h"
#include "screens/features/common/rows.h"
#include "screens/features/store/draw_boxes.h"

namespace torvi {
namespace {

constexpr int kLeftMode = 1, kCenterMode = 2, kRightMode = 3;
/// The modes above the first three, up to this one, belong to draws that have only the centre button.
constexpr int kLastLoneMode = 7;

}  // namespace

void ActivityContent::Describe(engine::Schema<ActivityContent>& schema) {
    schema.Required("btLeft", &ActivityContent::btLeft)
        .Required("btCenter", &ActivityContent::btCenter)
        .Required("btRight", &ActivityContent::btRight)
        .Required("OpenOrOverTime", &ActivityContent::OpenOrOverTime);
}

void ActivityContent::SetData(std::shared_ptr<ActivityInfo> info) {
    _info = std::move(info);
    BtnActiveCtrl();
}

engine::Ref<engine::Button> ActivityContent::ButtonOf(int mode) const {
    switch (mode) {
        case kLeftMode: return btLeft;
        case kCenterMode: return btCenter;
        case kRightMode: return btRight;
        // Callers have to test for null, as modes outside 1 to 3 come through here too.
        default: return nullptr;
    }
}

void ActivityContent::BtnActiveCtrl() {
    if (!_info) return;
    engine::LogInfo("活动id{}Mode{}overmode{}", _info->id, _info->modes.size(), _info->overduemodes.size());
    for (const int mode : _info->overduemodes) {
        // Modes 4 to 7 switch off the centre button, as mode 2 does. Mode 8 finds no button and is
        // passed over.
        const bool lone = mode > kRightMode && mode <= kLastLoneMode;
        if (const auto button = lone ? btCenter : ButtonOf(mode)) button->SetEnabled(false);
    }
}

void ActivityContent::Show() {
    if (!_info) return;
    const auto start = LocalDateText(_info->starttime), end = LocalDateText(_info->endtime);
    // Both dates must convert, or the label keeps its text.
    if (start && end) OpenOrOverTime->SetText(*start + " ~ " + *end);

    // Expired modes count too, so a draw with two live modes and one expired keeps its three
    // buttons instead of losing its layout.
    const std::size_t modeCount = _info->modes.size() + _info->overduemodes.size();
    if (modeCount != 1 && modeCount != 3) return;
    const bool lone = modeCount == 1;
    SetShown(btLeft, !lone);
    SetShown(btCenter, true);
    SetShown(btRight, !lone);
    // Expired modes get no handler. A lone mode goes to the centre button whatever its number.
    for (const int mode : _info->modes) Wire(lone ? btCenter : ButtonOf(mode), mode);
}

void ActivityContent::Wire(const engine::Ref<engine::Button>& button, int mode) {
    // The mode doubles as the id of its goods row; a mode without a row stays unwired.
    const std::shared_ptr<GatchagoodsInfo> goods = GatchagoodsMgr::GetInfoById(mode);
    if (!button || !goods) return;
    // The activity's id is copied now, so a later SetData does not change which draw the button
    // asks for. Holding goods by shared pointer keeps the row alive as long as the handler.
    button->onClick.Add({this, [this, goods, activityId = _info->id] {
                             OnGetCard(activityId, goods->id, goods->currency, goods->price);
                         }});
}

void ActivityContent::OnGetCard(int activityId, int mode, int payType, int price) {
    if (!_info) return;
    const auto box = UISystem::Instance().CreateMessageBox<SureGetCardMsgBox>(SureGetCardMsgBox::kTemplate);
    if (box) box->SetData(activityId, mode, payType, price);
    // The box has closed itself if the player cannot pay.
    if (box) box->showUI();
}

void PageBtnItem::Describe(engine::Schema<PageBtnItem>& schema) {
    schema.Required("activityName", &PageBtnItem::activityName).Required("signTex", &PageBtnItem::signTex);
}

void PageBtnItem::ShowItem() {
    // The exchange pages have no activity; StoreUI sets their captions directly.
    if (!_info) return;
    activityName->SetText(_info->name);
    engine::LogInfo("{}:{}{}", _info->id, _info->name, _info->id);
}

void PageBtnToggle::Describe(engine::Schema<PageBtnToggle>& schema) {
    schema.Operation("IsActive", &PageBtnToggle::IsActive);
}

void PageBtnToggle::IsActive() {
    const bool on = Get<engine::Toggle>()->IsOn();
    // On a button made by StoreUI::AddPage, these tweens include the slide added there.
    for (const auto& tween : Owner().GetAll<engine::Tween>()) tween->Play(on);
    const std::string sprite = on ? "xuanzhong_yeqian" : "weixuanzhong_yeqian";
    Get<engine::Sprite>()->SetSpriteName(sprite);
    // The button gets the same image as the sprite, so the two agree on how the current state
    // looks.
    Get<engine::Button>()->SetNormalSprite(sprite);
}

}  // namespace torvi
