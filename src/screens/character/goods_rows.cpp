#include "screens/character/goods_rows.h"

#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "engine/ui/sprite.h"
#include "screens/character/role_info_ui.h"

namespace torvi {

void GoodsCell::Describe(engine::Schema<GoodsCell>& schema) {
    schema.Required("itemTex", &GoodsCell::itemTex)
        .Required("qualityTex", &GoodsCell::qualityTex)
        .Required("selected", &GoodsCell::selected)
        .Required("propertyBg", &GoodsCell::propertyBg);
}

void GoodsCell::Select() {
    for (const engine::Ref<GoodsCell>& sibling : RowsOf<GoodsCell>(*Owner().Parent())) sibling->Deselect();
    SetShown(*selected, true);
}

void GoodsCell::Deselect() {
    SetShown(*selected, false);
}

void GoodsCell::ShowGoods(const std::optional<Growable>& goods) {
    constexpr int kEmptyRank = 1;
    SetShown(*itemTex, goods.has_value());
    propertyBg->SetActive(goods.has_value());
    ShowRankFrame(*qualityTex, goods ? goods->rank : kEmptyRank);
    if (goods) itemTex->LoadTexture(goods->icon);
}

void GoodsRow::Describe(engine::Schema<GoodsRow>& schema) {
    schema.Extends<GoodsCell>()
        .Required("_isEquip", &GoodsRow::_isEquip)
        .Required("_otherUsed", &GoodsRow::_otherUsed)
        .Required("levelLabel", &GoodsRow::levelLabel);
}

void GoodsRow::ShowItem() {
    const std::optional<Growable> goods = Goods();
    ShowGoods(goods);
    SetShown(*levelLabel, goods.has_value());
    if (goods) levelLabel->SetText(fmt::format("LV.{}", goods->level));
}

void GoodsRow::ShowState(int state, int charaId) {
    _state = state;
    _onCharaId = state == kFree ? 0 : charaId;
    SetShown(*_isEquip, state == kWornHere);
    SetShown(*_otherUsed, state == kWornByOther);
}

void OrderRow::Describe(engine::Schema<OrderRow>& schema) {
    schema.Extends<GoodsRow>().Operation("OnClick", &OrderRow::OnClick);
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
    OrderRow::OnClick();
    if (const auto window = RoleInfoUI::Opened()) window->ShowEqContentNew(thisInfo);
}

void CardItem::Describe(engine::Schema<CardItem>& schema) {
    schema.Extends<GoodsRow>().Operation("OnClick", &CardItem::OnClick);
}

void CardItem::OnClick() {
    Select();
    if (const auto window = RoleInfoUI::Opened()) {
        window->selectCard = this;
        window->ShowCardContentNew(_info);
    }
}

void SlotRow::Describe(engine::Schema<SlotRow>& schema) {
    schema.Extends<GoodsCell>().Required("removeBtn", &SlotRow::removeBtn);
}

void SlotRow::ShowSlot(const std::optional<Growable>& goods) {
    ShowGoods(goods);
    if (!goods) SetShown(*removeBtn, false);
}

void SlotRow::Deselect() {
    GoodsCell::Deselect();
    SetShown(*removeBtn, false);
}

void EquipOnStore::Describe(engine::Schema<EquipOnStore>& schema) {
    schema.Extends<SlotRow>()
        .Operation("OnClick", &EquipOnStore::OnClick)
        .Operation("RemoveEq", &EquipOnStore::RemoveEq);
}

void EquipOnStore::OnClick() {
    const auto window = RoleInfoUI::Opened();
    if (!window) return;
    window->SetUpEqIndex(indexInParent);
    Select();
    SetShown(*removeBtn, _info != nullptr);
    window->ShowEqContentOld(_info);
    window->UpStore_Eq = this;
}

void EquipOnStore::RemoveEq() {
    if (const auto window = RoleInfoUI::Opened()) window->TakeOffEq();
}

void CardOnStore::Describe(engine::Schema<CardOnStore>& schema) {
    schema.Extends<SlotRow>()
        .Operation("OnClick", &CardOnStore::OnClick)
        .Operation("RemoveCard", &CardOnStore::RemoveCard);
}

bool CardOnStore::Accepts(const CardInfo& card) const {
    return card.cmdCardType == Seetype && (Seetype == kSkill || card.cmdCardNumber == indexInParent + 1);
}

void CardOnStore::OnClick() {
    const auto window = RoleInfoUI::Opened();
    if (!window) return;
    if (window->UpStore_Card == this) return SetShown(*removeBtn, _info != nullptr);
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
