/*
 * Shows exchange offers as rows and confirms an exchange in a message box. The two meet in the
 * StoreUI window: a click on a row stores the offer and its exchange type there, and the box reads
 * them back. The box takes the balance from BalanceOf, limits the count by it, and sends the count
 * with the offer's id and type. SetData and SetExType must both come before ShowItem, which uses
 * the offer and the type.
 */
#include "screens/features/store/exchange.h"

#include "controllers/features/store_msg_controller.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/drag_scroll.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "engine/ui/scroll_view.h"
#include "framework/windows/ui_system.h"
#include "screens/features/common/formats.h"
#include "screens/features/store/draw_boxes.h"

namespace torvi {
namespace {

/// The request carries this for both exchanges; the server tells them apart by the goods.
constexpr int kExchangeClassification = 2;

}  // namespace

void ExchangeItem::Describe(engine::Schema<ExchangeItem>& schema) {
    schema.Required("nameLabel", &ExchangeItem::nameLabel)
        .Required("priceLabel", &ExchangeItem::priceLabel)
        .Required("canExchangeLabel", &ExchangeItem::canExchangeLabel)
        .Required("itemTex", &ExchangeItem::itemTex)
        .Required("btn", &ExchangeItem::btn)
        .Operation("OnExchangeClick", &ExchangeItem::OnExchangeClick);
}

void ExchangeItem::ShowItem() {
    // An offer that no table knows is logged and leaves name, picture and price as they were; the
    // button and its caption are still set.
    if (const std::optional<std::string> name = _info.GetName()) {
        nameLabel->SetText(*name);
        itemTex->LoadTexture(GoodsIconPath(_info._type, _info._id));
        priceLabel->SetText(std::to_string(_info._price));
    } else {
        engine::LogWarning("no table has the offer {} of type {}", _info._id, _info._type);
    }
    canExchangeLabel->SetText("兑换");
    RefreshButton();

    // A drag that starts on the row is meant to move the page's list, so the handle is given that
    // page's scroll view. GetOrAdd keeps a repeated ShowItem from adding a second handle. Without
    // a store window or page the scroll view is left unset.
    const auto handle = Owner().GetOrAdd<engine::DragScroll>();
    const auto store = UISystem::Instance().FindWindow<StoreUI>();
    if (const auto page = store ? store->ExchangePage(exType) : nullptr) {
        handle->scrollView = page->GetInChildren<engine::ScrollView>();
    }
}

void ExchangeItem::RefreshButton() {
    // A balance equal to the price is enough. StoreUI::ShowCurrency calls this again for the rows,
    // so the state follows the balance shown.
    btn->SetInteractable(BalanceOf(exType) >= _info._price);
}

void ExchangeItem::OnExchangeClick() {
    // The selection is stored after the box is created. That relies on the box reading it no
    // earlier than OnFirstFrame.
    UISystem::Instance().CreateMessageBox(ExchangeMoreMsgBox::kTemplate);
    if (const auto store = UISystem::Instance().FindWindow<StoreUI>()) {
        store->currentSelectExchangeInfo = _info;
        store->currentSelectExchangeType = exType;
    }
}

void ExchangeMoreMsgBox::Describe(engine::Schema<ExchangeMoreMsgBox>& schema) {
    schema.Extends<UIMessageBox>()
        .Required("titelName", &ExchangeMoreMsgBox::titelName)
        .Required("singleExchangeType", &ExchangeMoreMsgBox::singleExchangeType)
        .Required("MoreExchangeType", &ExchangeMoreMsgBox::MoreExchangeType)
        .Required("singleItemName", &ExchangeMoreMsgBox::singleItemName)
        .Required("singleItemTex", &ExchangeMoreMsgBox::singleItemTex)
        .Required("SingleneedAndHaveMoney", &ExchangeMoreMsgBox::SingleneedAndHaveMoney)
        .Required("itemTex", &ExchangeMoreMsgBox::itemTex)
        .Required("ExchangeCountLabel", &ExchangeMoreMsgBox::ExchangeCountLabel)
        .Required("nameLabel", &ExchangeMoreMsgBox::nameLabel)
        .Required("needAndHaveMoney", &ExchangeMoreMsgBox::needAndHaveMoney)
        .Required("addBtn", &ExchangeMoreMsgBox::addBtn)
        .Required("removeBtn", &ExchangeMoreMsgBox::removeBtn)
        .Operation("AddCount", &ExchangeMoreMsgBox::AddCount)
        .Operation("RemoveCount", &ExchangeMoreMsgBox::RemoveCount)
        .Operation("MaxCount", &ExchangeMoreMsgBox::MaxCount)
        .Operation("SendExchangeMsg", &ExchangeMoreMsgBox::SendExchangeMsg)
        .Operation("Hide", &ExchangeMoreMsgBox::Hide);
}

// Switches on one of two layouts by the kind of offer. Without a store window or a selection it
// returns early and switches on neither.
void ExchangeMoreMsgBox::OnFirstFrame() {
    storeui = UISystem::Instance().FindWindow<StoreUI>();
    const RewardInfo* offer = Offer();
    if (!offer) return;
    singleItemTex->LoadTexture(GoodsIconPath(offer->_type, offer->_id));
    _name = offer->GetName().value_or("");
    _type = offer->_type;
    // Orders and cards are confirmed one at a time: their layout leaves _exchangeCount at its
    // initial 1. Other goods go through Refresh, which shows the chosen count and its cost.
    if (_type != RewardInfo::kOrder && _type != RewardInfo::kCard) {
        MoreExchangeType->SetActive(true);
        titelName->SetText("批量领取");
        nameLabel->SetText(_name);
        return Refresh();
    }
    singleExchangeType->SetActive(true);
    titelName->SetText("确认领取");
    singleItemName->SetText(_name);
    needInsNum = offer->_price;
    haveInsNum = Balance();
    SingleneedAndHaveMoney->SetText(fmt::format("{}/{}", needInsNum, haveInsNum));
}

const RewardInfo* ExchangeMoreMsgBox::Offer() const {
    // The pointer leads into the store's own selection, so fetch it anew in each method and do not
    // keep it.
    return storeui && storeui->currentSelectExchangeInfo ? &*storeui->currentSelectExchangeInfo : nullptr;
}

int ExchangeMoreMsgBox::MostAffordable() const {
    const RewardInfo* offer = Offer();
    // Rounds down: a balance of 250 at a price of 60 gives 4, and a balance of 50 gives 0. The
    // price test prevents a division by zero, and testing offer first ensures that storeui is set
    // before Balance uses it.
    return offer && offer->_price > 0 ? Balance() / offer->_price : 1;
}

void ExchangeMoreMsgBox::Refresh() {
    ExchangeCountLabel->SetText(std::to_string(_exchangeCount));
    if (const RewardInfo* offer = Offer()) {
        // The total cost stands before the balance: 3 pieces at 60 with a balance of 250 read
        // "180/250".
        needAndHaveMoney->SetText(fmt::format("{}/{}", offer->_price * _exchangeCount, Balance()));
    }
}

void ExchangeMoreMsgBox::AddCount() {
    if (!storeui) {
        addBtn->SetInteractable(false);
    } else if (_exchangeCount < MostAffordable()) {
        ++_exchangeCount;
    }
    Refresh();
}

void ExchangeMoreMsgBox::RemoveCount() {
    if (!storeui) {
        removeBtn->SetInteractable(false);
    } else if (_exchangeCount > 0) {
        --_exchangeCount;
    }
    Refresh();
}

void ExchangeMoreMsgBox::MaxCount() {
    // Replaces the count whatever it was, and with 0 when the balance does not cover one piece.
    _exchangeCount = MostAffordable();
    Refresh();
}

void ExchangeMoreMsgBox::SendExchangeMsg() {
    if (const RewardInfo* offer = Offer()) {
        StoreMsgController::Instance().CSExchangeByCardBag(_exchangeCount, kExchangeClassification, kStorePlatform,
                                                           std::to_string(offer->_id), std::to_string(offer->_type));
        // Opened only when a request has gone out; without an offer the box just closes.
        UISystem::Instance().CreateLoadingBox();
    }
    Hide();
}

void ExchangeMoreMsgBox::Hide() {
    UISystem::Instance().DestroyMessageBox(this);
}

}  // namespace torvi
