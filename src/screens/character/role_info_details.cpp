/*
 * Opens, fills and closes the detail panels of the selected order or command card. Opening reads
 * the selection, decides whether dismantling is offered, fills in the data and only then swaps the
 * panels. EnterDetail and LeaveDetail mirror each other in blur, background layer and active
 * panels, so a change to one usually needs its counterpart in the other. RefreshDetails fills in
 * the same data again without touching the panels.
 */
#include "controllers/role/role_msg_controller.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "engine/ui/toggle.h"
#include "engine/ui/touch_area.h"
#include "screens/character/goods_rows.h"
#include "screens/character/role_info_ui.h"
#include "screens/features/currency_ui.h"

namespace torvi {
namespace {

/// What the shown character wears cannot be dismantled.
void OfferDismantling(engine::Object& tab, const std::vector<int>& worn, int id) {
    constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};
    // With worn ids 4, 0 and 9, item 9 is refused and item 5 is offered. What other characters
    // wear is not looked at here.
    const bool offered = std::ranges::count(worn, id) == 0;
    const engine::Ref<engine::Button> button = tab.Get<engine::Button>();
    button->SetDisabledColor(kGrey);
    button->SetInteractable(offered);
    // The touch area is switched together with the button, so the two do not disagree.
    button->Area()->SetEnabled(offered);
}

void ShowDetail(const Growable& goods, engine::Label& name, engine::Picture& icon, const LevelView& level,
                const StatLabels& stats) {
    name.SetText(goods.name);
    icon.LoadTexture(goods.icon);
    level.ShowStored(goods);
    stats.Show(goods.stats);
}

}  // namespace

void RoleInfoUI::EnterDetail(engine::Object& detail, engine::Object& popUp, engine::Object& firstTab) {
    SetBlurred(false);
    ChangeLayer(*quadBg, "UI");
    basePanel->SetActive(false);
    detail.SetActive(true);
    popUp.SetActive(false);
    // The detail opens on its first tab, whichever tab was on when it was last left.
    firstTab.Get<engine::Toggle>()->SetOn(true);
    CurrencyMgr::Instance().CreatCurrencyUI(Owner());
}

void RoleInfoUI::LeaveDetail(engine::Object& detail, engine::Object& popUp) {
    SetBlurred(true);
    ChangeLayer(*quadBg, "UIRole");
    basePanel->SetActive(true);
    popUp.SetActive(true);
    detail.SetActive(false);

    // The item may have grown meanwhile.
    for (const engine::Ref<GoodsRow>& row : RowsOf<GoodsRow>(Owner())) row->ShowItem();
    // The comparison labels are not part of the rows, so they need their own refresh. Both kinds
    // are refreshed whichever detail was closed.
    RefreshEqContent();
    RefreshCardDataContent();
}

void RoleInfoUI::ShowEquipContent() {
    // Without a selection nothing changes and the pop-up stays open.
    const std::optional<Growable> order = SelectedOrder();
    if (!order) return;
    OfferDismantling(*equipCountentPanel->Find("EquipLeftRoot/Left/BreakDown"), currentCharacter->orderList, order->id);
    ShowEqData(order->id);
    EnterDetail(*equipCountentPanel, *equipPop, *eqFirstPageBtn);
}

void RoleInfoUI::ShowCardContent() {
    const std::optional<Growable> card = SelectedCard();
    if (!card) return;
    OfferDismantling(*cardContentPanel->Find("CardLeftRoot/Left/BreakDown"), currentCharacter->cardList, card->id);
    ShowCardData(card->id);
    EnterDetail(*cardContentPanel, *cardPop, *cardFirstPageBtn);
}

// Looks the order up again by id, so the values are current. If the player no longer owns it, the
// labels stay as they are.
void RoleInfoUI::ShowEqData(int eqId) {
    if (const std::optional<Growable> order = Growable::Owned(RoleMsgController::kOrder, eqId)) {
        ShowDetail(*order, *eqName, *eqTex, OrderLevel(), {{eq_AttackNum, eq_DefNum, eq_HpNum, eq_Crit}});
    }
}

void RoleInfoUI::ShowCardData(int cardId) {
    if (const std::optional<Growable> card = Growable::Owned(RoleMsgController::kCard, cardId)) {
        ShowDetail(*card, *cardName, *cardTex, CardLevel(), {{card_AttackNum, card_DefNum, card_HpNum, card_Crit}});
    }
}

// Covers orders and cards alike, whether or not their panels are on screen; a kind without a
// selection is skipped.
void RoleInfoUI::RefreshDetails() {
    if (const std::optional<Growable> order = SelectedOrder()) ShowEqData(order->id);
    if (const std::optional<Growable> card = SelectedCard()) ShowCardData(card->id);
}

}  // namespace torvi
