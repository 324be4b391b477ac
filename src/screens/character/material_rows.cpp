/*
 * Fills and runs the rows that show materials in the character window: experience items to spend,
 * the cost of an uncap, the yield of dismantling, and uncap pieces. A row first stores its record
 * through SetData, and a separate show call then draws it, doing nothing while the record is null.
 * ListCost and ListYield build whole lists from a Growable. Rows that can be clicked or held pass
 * the choice on to the open RoleInfoUI, and skip that step when no window is open.
 */
#include "screens/character/material_rows.h"

#include "controllers/role/materials.h"
#include "controllers/role/role_msg_controller.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "engine/ui/sprite.h"
#include "screens/character/role_info_ui.h"

namespace torvi {
namespace {

// Shared by the rows that draw their icon as a texture; the icon is switched on here, so a
// template may have it hidden.
void ShowMaterial(engine::Picture& icon, engine::Picture& frame, int id, int rank) {
    SetShown(icon, true);
    icon.LoadTexture(fmt::format("Imgs/Item/ItemIcon_{}", id));
    ShowRankFrame(frame, rank);
}

// Sends the message by name to the window's object, so the text must match what the receiver
// listens for.
void TellWindow(std::string_view message) {
    if (const auto window = RoleInfoUI::Opened()) window->Owner().Send(message);
}

}  // namespace

// The references that the methods below use without a null check are registered as required; the
// optional disableBg is not used by them.
void StrengthMatrialItem::Describe(engine::Schema<StrengthMatrialItem>& schema) {
    schema.Optional("disableBg", &StrengthMatrialItem::disableBg)
        .Required("itemTex", &StrengthMatrialItem::itemTex)
        .Required("qualityTex", &StrengthMatrialItem::qualityTex)
        .Required("selectedSign", &StrengthMatrialItem::selectedSign)
        .Required("useCountBg", &StrengthMatrialItem::useCountBg)
        .Required("haveCount", &StrengthMatrialItem::haveCount)
        .Required("expLabel", &StrengthMatrialItem::expLabel)
        .Optional("delay", &StrengthMatrialItem::delay)
        .Operation("OnClick", &StrengthMatrialItem::OnClick);
}

// Leaves _useCount alone and draws nothing, so ShowData has to follow.
void StrengthMatrialItem::SetData(std::shared_ptr<ExpItemInfo> info, int owned, int) {
    _info = std::move(info);
    _haveCount = owned;
}

void StrengthMatrialItem::ShowData() {
    if (!_info) return;
    ShowMaterial(*itemTex, *qualityTex, _info->id, _info->rank);
    ShowNumber(*haveCount, _haveCount);
    expLabel->SetText(fmt::format("exp{}", _info->exp));
}

void StrengthMatrialItem::SetShowCount() {
    ShowNumber(*useCountBg->Owner().Child(0)->Get<engine::Label>(), _useCount);
}

void StrengthMatrialItem::OnClick() {
    // Works like a radio group over all rows under the same parent: this row shows its sign and
    // use count, the others hide theirs. The hidden rows keep their _useCount.
    for (const engine::Ref<StrengthMatrialItem>& row : RowsOf<StrengthMatrialItem>(*Owner().Parent())) {
        SetShown(*row->selectedSign, row == this);
        SetShown(*row->useCountBg, row == this);
    }
    SetShowCount();
    if (const auto window = RoleInfoUI::Opened()) {
        // The window already points at this row when the count arrives.
        window->selectStrengMatrial = this;
        window->SetSelectMatrialCount(_useCount);
    }
}

void StrengthMatrialItem::OnPointerPress(bool pressed, const engine::Touch&) {
    isDown = pressed;
    // A release asks for the tips to be hidden even if the hold was too short to show them.
    if (!pressed) return TellWindow("HideMatrialTips");
    lastIsDownTime = engine::Time().Game();
}

// Starting the time again after each message makes it repeat while the row is held. With a delay
// of 0.5 and a press at 10.0, the first message goes out on the first frame after 10.5 and the
// next one more than 0.5 after that frame. Once the pointer leaves the row, only a new press
// starts this again.
void StrengthMatrialItem::OnFrame() {
    if (!isDown || engine::Time().Game() - lastIsDownTime <= delay) return;
    TellWindow("ShowMatrialTips");
    lastIsDownTime = engine::Time().Game();
}

void BreakItem::Describe(engine::Schema<BreakItem>& schema) {
    schema.Required("disable", &BreakItem::disable)
        .Required("itemTex", &BreakItem::itemTex)
        .Required("qualityTex", &BreakItem::qualityTex)
        .Optional("selectedSign", &BreakItem::selectedSign)
        .Required("needAndTakeCount", &BreakItem::needAndTakeCount);
}

// Only adds rows; any that the list already has stay in front of the new ones.
void BreakItem::ListCost(engine::Object& list, const Growable& target) {
    for (const MaterialCount& cost : ParseMaterials(target.nextUncapCost)) {
        const auto owned = RoleMsgController::Instance().norItemDic.ValueOr(cost.itemId);
        const engine::Ref<BreakItem> row = AddRow<BreakItem>(list);
        // The player's own record carries the owned count. For a material not owned, the table's
        // record supplies icon and rank, and the count is 0.
        row->SetData(owned ? owned : ItemMgr::GetNorInfoById(cost.itemId), cost.count, owned ? owned->count : 0);
        row->ShowItem();
    }
}

void BreakItem::SetData(std::shared_ptr<NormalItemInfo> item, int need, int have) {
    info = std::move(item);
    needCount = need;
    haveCount = have;
}

void BreakItem::ShowItem() {
    if (!info) return;
    ShowMaterial(*itemTex, *qualityTex, info->id, info->rank);
    // Owning 3 where 5 are needed reads "3/5" and shows the disable sign; 5 of 5 is enough and
    // hides it.
    needAndTakeCount->SetText(fmt::format("{}/{}", haveCount, needCount));
    SetShown(*disable, IsShort());
}

void BreakDownItem::Describe(engine::Schema<BreakDownItem>& schema) {
    schema.Required("quality", &BreakDownItem::quality)
        .Required("itemTex", &BreakDownItem::itemTex)
        .Required("countLabel", &BreakDownItem::countLabel);
}

void BreakDownItem::ListYield(engine::Object& list, const std::optional<Growable>& goods) {
    // Cleared before the check, so that without goods the list ends up empty and does not keep the
    // rows of an earlier target.
    list.DestroyChildren();
    if (!goods) return;
    // The yield depends on the uncap stage as well as on the item's own list.
    for (const MaterialCount& gain : BreakDownYield(goods->decomposed, goods->uncap)) {
        const engine::Ref<BreakDownItem> row = AddRow<BreakDownItem>(list);
        row->SetData(ItemMgr::GetNorInfoById(gain.itemId), gain.count);
        row->ShowItem();
    }
}

void BreakDownItem::SetData(std::shared_ptr<NormalItemInfo> item, int units) {
    info = std::move(item);
    count = units;
}

void BreakDownItem::ShowItem() {
    if (!info) return;
    ShowMaterial(*itemTex, *quality, info->id, info->rank);
    ShowNumber(*countLabel, count);
}

void PieceBrakeItem::Describe(engine::Schema<PieceBrakeItem>& schema) {
    schema.Required("quality", &PieceBrakeItem::quality)
        .Required("item", &PieceBrakeItem::item)
        .Required("selected", &PieceBrakeItem::selected)
        .Required("count", &PieceBrakeItem::count)
        .Required("name", &PieceBrakeItem::name)
        .Operation("OnClick", &PieceBrakeItem::OnClick);
}

void PieceBrakeItem::SetData(std::shared_ptr<UnCapItemInfo> piece, int have) {
    info = std::move(piece);
    haveCount = have;
}

void PieceBrakeItem::ShowItem() {
    if (!info) return;
    // The icon is a sprite whose name is the item's id, not a texture loaded by path as in
    // ShowMaterial.
    item->SetSpriteName(std::to_string(info->id));
    ShowNumber(*count, info->count);
    name->SetText(info->name);
    ShowRankFrame(*quality, info->rank);
}

// The sign moves to this row among its siblings, and the window remembers the row as the chosen
// piece.
void PieceBrakeItem::OnClick() {
    for (const auto& row : RowsOf<PieceBrakeItem>(*Owner().Parent())) SetShown(*row->selected, row == this);
    if (const auto window = RoleInfoUI::Opened()) window->selectPieceItem = this;
}

}  // namespace torvi
