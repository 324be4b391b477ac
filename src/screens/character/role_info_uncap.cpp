/*
 * Shows what an uncap costs and what dismantling yields, lists the uncap pieces, and sends the
 * uncap and dismantling requests for orders and cards. The cost rows do double duty: they are
 * drawn when the page is filled, and asked before sending whether any material is short. A page
 * must therefore be filled for the current selection before its request is made. `BeginRequest` is
 * the last gate before each send and holds back a second request while one is unanswered.
 */
#include "controllers/role/role_msg_controller.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "screens/character/goods_rows.h"
#include "screens/character/material_rows.h"
#include "screens/character/role_info_ui.h"

namespace torvi {
namespace {

/// The uncap page of an order's or a card's detail.
struct UncapPage {
    void Show(const std::optional<Growable>& goods, std::string_view finishedLine) const {
        // Cleared before the selection is tested, so without one the list ends up empty while the
        // panels, stars and caps stay as they were.
        materials->DestroyChildren();
        if (!goods) return;
        openPanel->SetActive(!goods->IsFullyUncapped());
        finishedPanel->SetActive(goods->IsFullyUncapped());
        if (goods->IsFullyUncapped()) return engine::LogInfo("{}", finishedLine);
        ShowStars(*starsOld, goods->uncap);
        // The new column is one stage ahead: goods at stage 1 show 1 star beside 2, and the caps
        // of stages 1 and 2. The return above keeps finished goods from asking for a stage beyond
        // their last.
        ShowStars(*starsNew, goods->uncap + 1);
        ShowLevelCap(*capOld, goods->rank, goods->uncap);
        ShowLevelCap(*capNew, goods->rank, goods->uncap + 1);
        BreakItem::ListCost(*materials, *goods);
    }

    // The callers fill these by position, so the order matters. Swapping two members of the same
    // type would still compile but draw into the wrong widgets.
    engine::Ref<engine::Object> materials, openPanel, finishedPanel, starsOld, starsNew;
    engine::Ref<engine::Label> capOld, capNew;
};

bool CheckMaterials(engine::Object& list) {
    // A list without rows counts as sufficient, because `any_of` is false for an empty range.
    const bool lacking = std::ranges::any_of(RowsOf<BreakItem>(list), [](const auto& row) { return row->IsShort(); });
    if (lacking) engine::LogInfo("材料不足");
    return !lacking;
}

}  // namespace

void RoleInfoUI::CharacterBreakShow() {
    ChaBreakMatrialList->DestroyChildren();
    const std::optional<Growable> character = Growable::Of(currentCharacter);
    if (!character || character->IsFullyUncapped()) return;
    BreakItem::ListCost(*ChaBreakMatrialList, *character);
    // A stage for which `LevelCap` has no value is shown as 0.
    ShowNumber(*currentLevelMax, LevelCap(character->rank, character->uncap).value_or(0));
    ShowNumber(*breakLevelMax, LevelCap(character->rank, character->uncap + 1).value_or(0));
}

void RoleInfoUI::EqBreak() {
    const UncapPage page{eq_BreakMatriLiist, eqBreakNorPanel, eqBreakMaxPanel, eqBreakStarOld,
                         eqBreakStarNew,     eqBreakLevelOld, eqBreakLevelNew};
    page.Show(SelectedOrder(), "该秩序已经突破等级上限");
}

void RoleInfoUI::ShowCardBreakList() {
    const UncapPage page{card_BreakMatriLiist, cardBreakNorPanel, cardBreakMaxPanel, cardBreakStarOld,
                         cardBreakStarNew,     cardBreakLevelOld, cardBreakLevelNew};
    page.Show(SelectedCard(), "该指令卡已经突破等级上限");
}

void RoleInfoUI::CharaBreakDel() {
    if (CheckMaterials(*ChaBreakMatrialList)) engine::LogInfo("突破任务未完成,无法突破");
}

void RoleInfoUI::SendUncap(const std::optional<Growable>& target, engine::Object& materials) {
    // The tests run left to right: the target is known to exist before it is read, and
    // `BeginRequest` comes last so that a refusal for lack of materials does not note a target.
    if (!target || target->IsFullyUncapped() || !CheckMaterials(materials) || !BeginRequest(target)) return;
    RoleMsgController::Instance().CSBreakNor(target->kind, target->id);
}

void RoleInfoUI::ShowBreakDownEq_list() {
    engine::LogInfo("刷新秩序的分解材料");
    BreakDownItem::ListYield(*eq_pieceMatrilList, SelectedOrder());
}

void RoleInfoUI::ShowBreakDownCard_list() {
    engine::LogInfo("刷新指令卡的分解材料");
    BreakDownItem::ListYield(*card_pieceMatrilList, SelectedCard());
}

// The bag and its selection stay until the server has agreed.
void RoleInfoUI::EqBreakDownDel() {
    if (!BeginRequest(SelectedOrder())) return;
    // Kept apart from the selection, which may have moved on or ended by the time the reply
    // arrives. Reading `selectEquip` unchecked relies on `BeginRequest` having refused an empty
    // selection.
    BreakDownEqinfo = selectEquip->thisInfo;
    RoleMsgController::Instance().CSBreakDown(BreakDownEqinfo->id, RoleMsgController::kOrder);
}

void RoleInfoUI::CardBreakDownDel() {
    if (!BeginRequest(SelectedCard())) return;
    // As with orders, the card is kept for the reply, and the check above stands in for a null
    // test of `selectCard`.
    BreakDownCardInfo = selectCard->_info;
    RoleMsgController::Instance().CSBreakDown(BreakDownCardInfo->id, RoleMsgController::kCard);
}

void RoleInfoUI::ChaDebrisPop() {
    ShowPieceData(RoleMsgController::kCharacter);
}

void RoleInfoUI::EqDebrisPop() {
    ShowPieceData(RoleMsgController::kOrder);
}

void RoleInfoUI::CardDebrisPop() {
    ShowPieceData(RoleMsgController::kCard);
}

void RoleInfoUI::ShowPieceData(int targetType) {
    SetBlurred(true);
    piece_MatrialList->DestroyChildren();
    for (const auto& [id, piece] : RoleMsgController::Instance().upItemDic) {
        // One dictionary holds the pieces of every kind, so those for other targets are skipped.
        // If none match, the pop-up still opens, with an empty list.
        if (piece->applyType != targetType) continue;
        const engine::Ref<PieceBrakeItem> row = AddRow<PieceBrakeItem>(*piece_MatrialList);
        row->SetData(piece, piece->count);
        row->ShowItem();
    }
    debrisPop->SetActive(true);
}

void RoleInfoUI::HideDebrisPop() {
    SetBlurred(false);
    debrisPop->SetActive(false);
}

}  // namespace torvi
