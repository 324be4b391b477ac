/*
 * Shows what the current character wears, lets the player pick a slot and an item from the bag,
 * and sends the new set of worn items. Orders and cards follow the same path: a pop-up fills its
 * slots, the bag lists the goods with a mark for their wearer, and two columns of stats compare
 * the worn item with the chosen one. UpStore_Eq and UpStore_Card hold the selected slot,
 * selectEquip and selectCard the chosen bag row. Wearing changes the character's own list first
 * and then sends the whole list. An id of 0 in such a list stands for an empty slot.
 */
#include "controllers/role/role_msg_controller.h"
#include "engine/scene/scene.h"
#include "engine/ui/grid.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "screens/character/goods_rows.h"
#include "screens/character/role_info_ui.h"

namespace torvi {
namespace {

/// How a line of card slots is spread, and where its skill slot is set apart.
struct CardSpacing {
    // The key by which Spread picks a row.
    int commandtimes;
    float cellWidth;
    engine::Vec3 skillLine;
};

// Fewer cards get wider cells: five take 135 each in the tab, three take 225.
constexpr CardSpacing kTabSpacings[] = {{5, 135, {275, 159, 0}}, {4, 170, {260, 159, 0}}, {3, 225, {230, 159, 0}}};
constexpr CardSpacing kPopUpSpacings[] = {{5, 125, {700, 107, 0}}, {4, 155, {680, 107, 0}}, {3, 208, {660, 107, 0}}};

RoleMsgController& Player() {
    return RoleMsgController::Instance();
}

void Spread(engine::Object& list, engine::Object& skillLine, std::span<const CardSpacing> spacings, int commandtimes) {
    const auto spacing = std::ranges::find(spacings, commandtimes, &CardSpacing::commandtimes);
    // A number of cards without a row in the table leaves the layout as it was.
    if (spacing == spacings.end()) return;
    list.Get<engine::Grid>()->cell.x = spacing->cellWidth;
    skillLine.SetLocalPosition(spacing->skillLine);
}

/// The normal slots and the skill slot.
std::size_t CardSlotCount(const UnitCharacterInfo& character) {
    // A negative number would turn into a huge unsigned one, so it is raised to 0 first. Four
    // normal cards give 5 slots, and there is always at least the skill slot.
    return static_cast<std::size_t>(std::max(character.commandtimes, 0)) + 1;
}

/// The card that a row of slots shows: the skill card comes first in the list but last on screen.
std::shared_ptr<CardInfo> CardInRow(const UnitCharacterInfo& character, std::size_t row) {
    // With 5 slots, rows 0 to 3 show entries 1 to 4, and row 4 wraps round to entry 0, the skill
    // card.
    const std::size_t entry = (row + 1) % CardSlotCount(character);
    if (entry < character.cardList.size()) return Player().cardDic.ValueOr(character.cardList[entry]);
    engine::LogWarning("The cards of character {} lack slot {}", character.charaid, entry);
    return nullptr;
}

// The order of the calls decides the mark. The shown character may be among the player's
// characters and so be marked as another wearer in the loop; the last line then puts that right.
// If several others wear the item, the last one visited stays.
void MarkWearer(GoodsRow& row, int id, const UnitCharacterInfo& shown, std::vector<int> UnitCharacterInfo::*slots) {
    const auto wears = [&](const UnitCharacterInfo& character) { return std::ranges::count(character.*slots, id) > 0; };
    row.ShowState(GoodsRow::kFree, 0);
    for (const auto& [charaid, character] : Player().characterDic) {
        if (wears(*character)) row.ShowState(GoodsRow::kWornByOther, charaid);
    }
    if (wears(shown)) row.ShowState(GoodsRow::kWornHere, shown.charaid);
}

/// The next rows start at the top, however far these were scrolled.
void EmptyBag(engine::Object& bag) {
    bag.DestroyChildren();
    bag.GetInParents<engine::ScrollView>()->ResetPosition();
}

// Adjusts the number of rows instead of clearing the bag, so a refresh need not reset the
// scrolling. The records must not be null, since their ids are read here.
template <class Row, class Record>
void FillBag(engine::Object& bag, const std::vector<std::shared_ptr<Record>>& goods, const UnitCharacterInfo& shown,
             std::vector<int> UnitCharacterInfo::*slots) {
    const std::vector<engine::Ref<Row>> rows = ResizeList<Row>(bag, goods.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i]->SetData(goods[i]);
        rows[i]->ShowItem();
        MarkWearer(*rows[i], goods[i]->id, shown, slots);
    }
}

}  // namespace

std::optional<Growable> RoleInfoUI::SelectedOrder() const {
    return selectEquip ? selectEquip->Goods() : std::nullopt;
}

void RoleInfoUI::ShowOnEqList() {
    const std::vector<int>& worn = currentCharacter->orderList;
    const auto rows = ResizeList<OnEqEquipItem>(*onEqList, worn.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i]->SetData(Player().equipDic.ValueOr(worn[i]));
        rows[i]->ShowItem();
    }
}

void RoleInfoUI::ShowEquipPop() {
    SetBlurred(true);
    // Must come before the old stats are shown, because it selects the first slot if none is
    // selected yet.
    ShowEquipBag(false);
    equipPop->SetActive(true);
    ShowEqContentNew(nullptr);
    ShowEqContentOld(UpStore_Eq ? UpStore_Eq->_info : nullptr);
}

void RoleInfoUI::HideEquipPop() {
    SetBlurred(false);
    // An empty bag is also how ShowEquipBag later recognises that the pop-up is closed.
    EmptyBag(*eq_BagPanel);
    equipPop->SetActive(false);
}

// Without isRefresh the bag is emptied and built again from the top; with it, the rows are updated
// in place.
void RoleInfoUI::ShowEquipBag(bool isRefresh) {
    if (!currentCharacter) return;
    engine::LogInfo("刷新秩序界面");
    const std::vector<int>& worn = currentCharacter->orderList;
    const auto slots = ResizeList<EquipOnStore>(*OnEqGrid, worn.size());
    for (std::size_t i = 0; i < slots.size(); ++i) {
        slots[i]->indexInParent = static_cast<int>(i);
        slots[i]->SetData(Player().equipDic.ValueOr(worn[i]));
        slots[i]->ShowData();
    }
    // Only the first time: a slot that is already selected stays selected.
    if (!UpStore_Eq && !slots.empty()) {
        UpStore_Eq = slots.front();
        UpStore_Eq->Select();
    }
    ShowOnEqList();

    if (!isRefresh) EmptyBag(*eq_BagPanel);
    // A refresh that finds no rows must not fill the bag of a closed pop-up. The slots and the
    // list in the tab are updated all the same.
    const bool isClosed = isRefresh && eq_BagPanel->ChildCount() == 0;
    equipList = Player().equipDic.Values();
    if (!isClosed) CreatEquip(equipList);
}

void RoleInfoUI::CreatEquip(const std::vector<std::shared_ptr<EquipInfo>>& infolist) {
    FillBag<EquipItem>(*eq_BagPanel, infolist, *currentCharacter, &UnitCharacterInfo::orderList);
}

// An empty slot reads as zeros, while the column for the chosen item is left blank when nothing is
// chosen.
void RoleInfoUI::ShowEqContentOld(const std::shared_ptr<EquipInfo>& info) {
    StatLabels{{eqAttackNumOld, eqDefNumOld, eqHpNumOld, eqCritNumOld}}.ShowOrZero(Growable::Of(info));
}

void RoleInfoUI::ShowEqContentNew(const std::shared_ptr<EquipInfo>& info) {
    StatLabels{{eqAttackNumNew, eqDefNumNew, eqHpNumNew, eqCritNumNew}}.ShowOrBlank(Growable::Of(info));
}

void RoleInfoUI::RefreshEqContent() {
    ShowEqContentOld(UpStore_Eq ? UpStore_Eq->_info : nullptr);
    ShowEqContentNew(selectEquip ? selectEquip->thisInfo : nullptr);
}

void RoleInfoUI::TakeOn_OffEq() {
    if (const std::optional<Growable> order = SelectedOrder()) WearOrder(order->id);
}

void RoleInfoUI::WearOrder(int id) {
    std::vector<int>& worn = currentCharacter->orderList;
    // The selected slot may lie beyond the list of the character now shown; writing there would be
    // out of bounds.
    if (!UpStore_Eq || UpStore_Eq->indexInParent >= std::ssize(worn)) return;
    // An order can be in one slot only, so it leaves its old one first. With worn ids 7, 3 and 0,
    // putting 7 into slot 2 gives 0, 3 and 7.
    std::ranges::replace(worn, id, 0);
    worn[static_cast<std::size_t>(UpStore_Eq->indexInParent)] = id;
    Player().CSTakeOnRq(std::to_string(currentCharacter->charaid), worn);
}

std::optional<Growable> RoleInfoUI::SelectedCard() const {
    return selectCard ? selectCard->Goods() : std::nullopt;
}

void RoleInfoUI::ShowOnCardList() {
    const auto rows = ResizeList<OnEqCardItem>(*onCardList, CardSlotCount(*currentCharacter));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i]->SetData(CardInRow(*currentCharacter, i));
        rows[i]->ShowItem();
    }
    engine::LogInfo("{}   {}{}", currentCharacter->commandtimes, rows.size(), currentCharacter->cardList.size());
    engine::LogInfo("{}", currentCharacter->commandtimes);
    Spread(*onCardList, *skillCardLine, kTabSpacings, currentCharacter->commandtimes);
}

void RoleInfoUI::ShowCardPop() {
    SetBlurred(true);
    // With no slot selected, choosing the last one again builds its bag anew.
    UpStore_Card = nullptr;
    // Selects a slot through OnClick, so UpStore_Card has to be cleared before this call and not
    // after it.
    ShowCardBag();
    cardPop->SetActive(true);
}

void RoleInfoUI::HideCardPop() {
    SetBlurred(false);
    EmptyBag(*ca_BagPanel);
    cardpopUpGrid->DestroyChildren();
    cardPop->SetActive(false);
}

void RoleInfoUI::ShowCardBag() {
    if (!currentCharacter) return;
    engine::LogInfo("刷新指令卡界面");
    const auto slots = ResizeList<CardOnStore>(*cardpopUpGrid, CardSlotCount(*currentCharacter));
    for (std::size_t i = 0; i < slots.size(); ++i) {
        slots[i]->indexInParent = static_cast<int>(i);
        slots[i]->SetData(CardInRow(*currentCharacter, i));
        // The last slot is the skill slot, in step with the wrap in CardInRow.
        slots[i]->SetType(i + 1 == slots.size() ? CardOnStore::kSkill : CardOnStore::kNormal);
        slots[i]->ShowItem();
    }
    Spread(*cardpopUpGrid, *p_skillLine, kPopUpSpacings, currentCharacter->commandtimes);
    // The index outlives a change of character: index 5 is valid with 6 slots but falls back to 0
    // with 4. Slot 0 exists because CardSlotCount is at least 1.
    if (selectCardUpIndex < 0 || selectCardUpIndex >= std::ssize(slots)) selectCardUpIndex = 0;
    slots[static_cast<std::size_t>(selectCardUpIndex)]->OnClick();
    ShowOnCardList();
}

// Choosing a slot calls for a new list, filtered by what that slot accepts. A refresh keeps the
// list from the last such call and only draws its rows again.
void RoleInfoUI::ShowDownCard(bool isRefresh) {
    if (!UpStore_Card) return;
    if (!isRefresh) {
        EmptyBag(*ca_BagPanel);
        ShowCardContentNew(nullptr);
        cardList = Player().cardDic.Values();
        std::erase_if(cardList, [this](const auto& card) { return !UpStore_Card->Accepts(*card); });
    }
    CreatCard(cardList);
}

void RoleInfoUI::CreatCard(const std::vector<std::shared_ptr<CardInfo>>& cards) {
    FillBag<CardItem>(*ca_BagPanel, cards, *currentCharacter, &UnitCharacterInfo::cardList);
}

void RoleInfoUI::ShowCardContentOld(const std::shared_ptr<CardInfo>& info) {
    StatLabels{{cardAttackNumOld, cardDefNumOld, cardHpNumOld, cardCritNumOld}}.ShowOrZero(Growable::Of(info));
}

void RoleInfoUI::ShowCardContentNew(const std::shared_ptr<CardInfo>& info) {
    StatLabels{{cardAttackNumNew, cardDefNumNew, cardHpNumNew, cardCritNumNew}}.ShowOrBlank(Growable::Of(info));
}

// Either side may have nothing selected; a null record is passed on and shown as zeros or blanks.
void RoleInfoUI::RefreshCardDataContent() {
    ShowCardContentOld(UpStore_Card ? UpStore_Card->_info : nullptr);
    ShowCardContentNew(selectCard ? selectCard->_info : nullptr);
}

void RoleInfoUI::OnTakeOnCard() {
    if (const std::optional<Growable> card = SelectedCard()) WearCard(card->id);
}

void RoleInfoUI::TakeOffCard() {
    engine::LogInfo("卸载指令卡");
    // Writes the empty id into the selected slot.
    WearCard(0);
}

void RoleInfoUI::WearCard(int id) {
    if (!UpStore_Card) return;
    std::vector<int>& worn = currentCharacter->cardList;
    // The list may be shorter than the row of slots. It grows to their number, with zeros for the
    // new entries, and never shrinks: 2 entries and 5 slots give 5 entries. The slots in the
    // pop-up must therefore still be there.
    worn.resize(std::max(worn.size(), cardpopUpGrid->Children().size()));
    // The position is one in cardList, where the skill card is entry 0, and not the row on screen.
    // An entry outside the list throws instead of writing past its end.
    worn.at(UpStore_Card->Entry()) = id;
    Player().CSTakeOnCard(std::to_string(currentCharacter->charaid), worn);
}

}  // namespace torvi
