/*
 * Fills the warehouse's three grids with the cards, orders and items held by RoleMsgController.
 * Each kind of record is first turned into a common ItemInfo, so one sort and one row type serve
 * all three. The grids are filled on the window's first frame, and each row then looks the window
 * up again to reach the scroll view of its own kind. SetData has to come before ShowItem, which
 * does nothing without data.
 */
#include "screens/features/warehouse/ware_house_ui.h"

#include "controllers/role/role_msg_controller.h"
#include "engine/scene/scene.h"
#include "engine/ui/drag_scroll.h"
#include "engine/ui/grid.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/sprite.h"
#include "framework/windows/ui_system.h"
#include "screens/features/common/formats.h"
#include "screens/features/common/rows.h"

namespace torvi {
namespace {

ItemInfo EntryOf(const CardInfo& card) {
    return {.type = RewardInfo::kCard,
            .moudleId = card.cmdCardID,
            .id = card.id,
            .level = card.level,
            .rank = card.cmdCardRank};
}

ItemInfo EntryOf(const EquipInfo& order) {
    return {.type = RewardInfo::kOrder,
            .moudleId = order.orderID,
            .id = order.id,
            .level = order.orderLevel,
            .rank = order.orderRank,
            .isEquip = order.isEquip};
}

// An item's id goes into moudleId, from which the icon is chosen; id and level keep their
// defaults.
ItemInfo EntryOf(const NormalItemInfo& item) {
    return {.type = RewardInfo::kItem, .moudleId = item.id, .count = item.count, .rank = item.rank};
}

// Appends one row per record and removes none, so it counts on each grid being filled once.
template <class Record>
void FillList(engine::Grid& grid, const Table<int, Record>& owned) {
    std::vector<ItemInfo> entries;
    for (const auto& [id, record] : owned) entries.push_back(EntryOf(*record));
    // Highest rank first. The sort is stable, so ranks 3, 5, 3 become 5, 3, 3 and the two threes
    // keep the table's order.
    std::ranges::stable_sort(entries, std::greater(), &ItemInfo::rank);
    // One prototype serves all the rows; an empty table needs none, so none is requested.
    const engine::Ref<engine::Object> prototype =
        entries.empty() ? nullptr : engine::RequireTemplate(WareItem::kTemplate);
    for (const ItemInfo& entry : entries) {
        const auto row = AddRow<WareItem>(grid.Owner(), prototype);
        row->SetData(entry);
        row->ShowItem();
    }
    grid.SetEnabled(true);
}

}  // namespace

void WareHouseUI::Describe(engine::Schema<WareHouseUI>& schema) {
    schema.Required("cardGrid", &WareHouseUI::cardGrid)
        .Required("orderGrid", &WareHouseUI::orderGrid)
        .Required("itemGrid", &WareHouseUI::itemGrid)
        .Required("cardScroll", &WareHouseUI::cardScroll)
        .Required("orderScroll", &WareHouseUI::orderScroll)
        .Required("itemScroll", &WareHouseUI::itemScroll)
        .Operation("HideUI", &WareHouseUI::HideUI);
}

void WareHouseUI::OnFirstFrame() {
    ShowCardList();
    ShowOrderList();
    ShowItemList();
}

void WareHouseUI::ShowCardList() {
    FillList(*cardGrid, RoleMsgController::Instance().cardDic);
}

void WareHouseUI::ShowOrderList() {
    FillList(*orderGrid, RoleMsgController::Instance().equipDic);
}

void WareHouseUI::ShowItemList() {
    FillList(*itemGrid, RoleMsgController::Instance().norItemDic);
}

void WareHouseUI::HideUI() {
    UISystem::Instance().DestroyWindow(this);
}

// The required parts are the ones ShowItem uses without a check; the three optional ones are not
// touched by the methods below.
void WareItem::Describe(engine::Schema<WareItem>& schema) {
    schema.Required("rank", &WareItem::rank)
        .Required("itemTex", &WareItem::itemTex)
        .Optional("property", &WareItem::property)
        .Required("propertyBg", &WareItem::propertyBg)
        .Required("levelLabel", &WareItem::levelLabel)
        .Required("countLabel", &WareItem::countLabel)
        .Required("useBg", &WareItem::useBg)
        .Optional("useLabel", &WareItem::useLabel)
        .Optional("select", &WareItem::select)
        .Operation("OnSelect", &WareItem::OnSelect);
}

void WareItem::SetData(const ItemInfo& info) {
    _info = info;
    wareUI = UISystem::Instance().FindWindow<WareHouseUI>();
}

void WareItem::ShowItem() {
    if (!_info) return;
    SetScroll();
    itemTex->LoadTexture(GoodsIconPath(_info->type, _info->moudleId));
    const bool stacks = _info->type == RewardInfo::kItem;
    const bool grows = _info->type == RewardInfo::kOrder || _info->type == RewardInfo::kCard;
    // A type that is neither leaves both labels and propertyBg as the template has them.
    if (stacks || grows) {
        SetShown(countLabel, stacks);
        SetShown(levelLabel, grows);
        propertyBg->SetActive(grows);
    }
    // A count of 5 is written as "5"; for a count of 1 the label keeps the template's text.
    if (stacks && _info->count > 1) countLabel->SetText(std::to_string(_info->count));
    if (grows) levelLabel->SetText(fmt::format("Lv.{}", _info->level));
    rank->LoadTexture(fmt::format("Imgs/ItemStore/rank_{}", _info->rank));
    if (_info->type == RewardInfo::kOrder) engine::LogInfo("{}", _info->isEquip);
    // Only the entry made from an order fills in isEquip; cards and items carry the default.
    useBg->SetActive(_info->isEquip == 1);
}

void WareItem::SetScroll() {
    if (!wareUI || !_info) return;
    // Bound by reference, so the assignments below change the DragScroll itself and not a copy.
    engine::Ref<engine::ScrollView>& view = Get<engine::DragScroll>()->scrollView;
    switch (_info->type) {
        case RewardInfo::kItem: view = wareUI->itemScroll; break;
        case RewardInfo::kOrder: view = wareUI->orderScroll; break;
        case RewardInfo::kCard: view = wareUI->cardScroll; break;
        default: break;
    }
}

}  // namespace torvi
