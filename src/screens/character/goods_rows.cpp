/*
 * Draws the cells for orders and command cards and passes their taps to the character window.
 * `GoodsCell` draws through the references that `Parts` returns, so one routine serves kinds whose
 * widgets have different names. Bag and worn rows add a level and a wearer, while pop-up slots add
 * a button for emptying them. A tap first moves the selection mark among the siblings, then
 * records the cell in the open window and has its details shown where the kind calls for it.
 */
#include "screens/character/goods_rows.h"

#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "engine/ui/sprite.h"
#include "screens/character/role_info_ui.h"

namespace torvi {

void GoodsCell::Describe(engine::Schema<GoodsCell>& schema) {
    schema.Required("selected", &GoodsCell::selected);
}

void GoodsCell::Select() {
    // This cell is under the same parent, so its own mark must be shown after the loop, not
    // before. `Deselect` is virtual, so slots also hide their remove buttons here.
    for (const engine::Ref<GoodsCell>& sibling : RowsOf<GoodsCell>(*Owner().Parent())) sibling->Deselect();
    SetShown(*selected, true);
}

void GoodsCell::Deselect() {
    SetShown(*selected, false);
}

void GoodsCell::ShowGoods(const std::optional<Growable>& goods) {
    constexpr int kEmptyRank = 1;
    const Widgets parts = Parts();
    SetShown(parts.icon, goods.has_value());
    parts.backing.SetActive(goods.has_value());
    // An empty cell keeps its frame, drawn as for rank 1, while its icon and backing are hidden.
    ShowRankFrame(parts.rankFrame, goods ? goods->rank : kEmptyRank);
    if (goods) parts.icon.LoadTexture(goods->icon);
}

void GoodsRow::Describe(engine::Schema<GoodsRow>& schema) {
    schema.Extends<GoodsCell>().Required("_isEquip", &GoodsRow::_isEquip).Required("_otherUsed", &GoodsRow::_otherUsed);
}

void GoodsRow::ShowItem() {
    const std::optional<Growable> goods = Goods();
    ShowGoods(goods);
    SetShown(LevelLabel(), goods.has_value());
    if (goods) LevelLabel().SetText(fmt::format("LV.{}", goods->level));
}

void GoodsRow::ShowState(int state, int charaId) {
    _state = state;
    // A free item drops the given id: state 0 with character 7 stores 0, while state 2 with
    // character 7 stores 7 and shows `_otherUsed`.
    SetWearer(state == kFree ? 0 : charaId);
    SetShown(*_isEquip, state == kWornHere);
    SetShown(*_otherUsed, state == kWornByOther);
}

void OrderRow::Describe(engine::Schema<OrderRow>& schema) {
    schema.Extends<GoodsRow>()
        .Required("itemTex", &OrderRow::itemTex)
        .Required("propreties", &OrderRow::propreties)
        .Required("level", &OrderRow::level)
        .Operation("OnClick", &OrderRow::OnClick);
}

void EquipItem::Describe(engine::Schema<EquipItem>& schema) {
    schema.Extends<OrderRow>().Required("rankTex", &EquipItem::rankTex);
}

void OnEqEquipItem::Describe(engine::Schema<OnEqEquipItem>& schema) {
    schema.Extends<OrderRow>().Required("qualityTex", &OnEqEquipItem::qualityTex);
}

void CardRow::Describe(engine::Schema<CardRow>& schema) {
    schema.Extends<GoodsRow>()
        .Required("cardTex", &CardRow::cardTex)
        .Required("propertyBg", &CardRow::propertyBg)
        .Required("levelLabel", &CardRow::levelLabel);
}

void OnEqCardItem::Describe(engine::Schema<OnEqCardItem>& schema) {
    schema.Extends<CardRow>().Required("qualityTex", &OnEqCardItem::qualityTex);
}

void OrderRow::OnClick() {
    Select();
    if (const auto window = RoleInfoUI::Opened()) window->selectEquip = this;
}

void EquipItem::ShowItem() {
    OrderRow::ShowItem();
    if (thisInfo) engine::LogInfo("{}", thisInfo->orderID);
}

void EquipItem::OnClick() {
    // Goes first so that `selectEquip` already names this row when the window shows the order's
    // details.
    OrderRow::OnClick();
    if (const auto window = RoleInfoUI::Opened()) window->ShowEqContentNew(thisInfo);
}

void CardItem::Describe(engine::Schema<CardItem>& schema) {
    schema.Extends<CardRow>().Required("rankTex", &CardItem::rankTex).Operation("OnClick", &CardItem::OnClick);
}

void CardItem::OnClick() {
    Select();
    if (const auto window = RoleInfoUI::Opened()) {
        window->selectCard = this;
        window->ShowCardContentNew(_info);
    }
}

void SlotRow::Describe(engine::Schema<SlotRow>& schema) {
    schema.Extends<GoodsCell>().Required("qualityTex", &SlotRow::qualityTex);
}

void SlotRow::ShowSlot(const std::optional<Growable>& goods) {
    ShowGoods(goods);
    // Only hides the button. Filling a slot does not bring it up; that takes a tap.
    if (!goods) SetShown(RemoveButton(), false);
}

void SlotRow::Deselect() {
    GoodsCell::Deselect();
    SetShown(RemoveButton(), false);
}

void EquipOnStore::Describe(engine::Schema<EquipOnStore>& schema) {
    schema.Extends<SlotRow>()
        .Required("property", &EquipOnStore::property)
        .Required("itemTex", &EquipOnStore::itemTex)
        .Required("removeEqBtn", &EquipOnStore::removeEqBtn)
        .Operation("OnClick", &EquipOnStore::OnClick)
        .Operation("RemoveEq", &EquipOnStore::RemoveEq);
}

void EquipOnStore::OnClick() {
    const auto window = RoleInfoUI::Opened();
    if (!window) return;
    // The window learns the slot's index before anything else changes. Without an open window the
    // tap does nothing, not even move the mark.
    window->SetUpEqIndex(indexInParent);
    Select();
    // Must follow `Select`, which deselects this slot too and would hide the button again. An
    // empty slot has nothing to remove, so its button stays hidden.
    SetShown(*removeEqBtn, _info != nullptr);
    window->ShowEqContentOld(_info);
    window->UpStore_Eq = this;
}

void EquipOnStore::RemoveEq() {
    // Leaves `_info` as it is and hands the removal to the window.
    if (const auto window = RoleInfoUI::Opened()) window->TakeOffEq();
}

void CardOnStore::Describe(engine::Schema<CardOnStore>& schema) {
    schema.Extends<SlotRow>()
        .Required("cardTex", &CardOnStore::cardTex)
        .Required("removeCardBtn", &CardOnStore::removeCardBtn)
        .Required("propertyBg", &CardOnStore::propertyBg)
        .Operation("OnClick", &CardOnStore::OnClick)
        .Operation("RemoveCard", &CardOnStore::RemoveCard);
}

bool CardOnStore::Accepts(const CardInfo& card) const {
    // The type must match in either case. A skill slot then takes any card number, but a normal
    // slot takes only its own: `indexInParent` 2 accepts number 3.
    return card.cmdCardType == Seetype && (Seetype == kSkill || card.cmdCardNumber == indexInParent + 1);
}

void CardOnStore::OnClick() {
    const auto window = RoleInfoUI::Opened();
    if (!window) return;
    // Returns before `Select`, which would hide the button. The comparison relies on
    // `UpStore_Card` being set below on the first tap.
    if (window->UpStore_Card == this) return SetShown(*removeCardBtn, _info != nullptr);
    window->SetUpCardIndex(indexInParent);
    Select();
    window->UpStore_Card = this;
    window->ShowDownCard(false);
    window->ShowCardContentOld(_info);
}

void CardOnStore::RemoveCard() {
    if (const auto window = RoleInfoUI::Opened()) window->TakeOffCard();
}

}  // namespace torvi
