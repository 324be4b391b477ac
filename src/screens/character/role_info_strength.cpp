/*
 * Fills the strengthening lists of characters, orders and cards, and turns the player's plus and
 * minus clicks into a level preview and finally a request. The rows themselves hold the chosen
 * counts: the preview and the request both read them from the list, so rebuilding a list drops the
 * choice. The selected row's `applyType` decides which list, label and preview a click concerns.
 */
#include "controllers/role/role_msg_controller.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "screens/character/material_rows.h"
#include "screens/character/role_info_ui.h"

namespace torvi {
namespace {

void ListMaterials(engine::Object& list, engine::Label& useCount, int applyType) {
    list.DestroyChildren();
    // The old rows held the chosen counts, so the label goes back to 0 together with them.
    ShowNumber(useCount, 0);
    for (const auto& [id, material] : RoleMsgController::Instance().expItemDic) {
        if (material->applyType != applyType) continue;
        const engine::Ref<StrengthMatrialItem> row = AddRow<StrengthMatrialItem>(list);
        row->SetData(material, material->count, 0);
        row->ShowData();
    }
}

int ChosenExperience(engine::Object& list) {
    double sum = 0;
    // The leading 1.0 makes each product a double, so large counts are not multiplied as integers.
    // Three units of 100 and two of 50 give 400.
    for (const auto& row : RowsOf<StrengthMatrialItem>(list)) sum += 1.0 * row->_useCount * row->_info->exp;
    return engine::TruncateToInt(sum);
}

}  // namespace

/// Where one kind of material is counted and previewed.
struct RoleInfoUI::MaterialPage {
    engine::Ref<engine::Object> list;
    engine::Ref<engine::Label> useCount;
    void (RoleInfoUI::*preview)(int);
};

std::optional<RoleInfoUI::MaterialPage> RoleInfoUI::PageOfSelectedMaterial() {
    // With no row selected the switch runs on 0 instead of reading through an empty reference.
    switch (selectStrengMatrial ? selectStrengMatrial->_info->applyType : 0) {
        case RoleMsgController::kCharacter:
            return MaterialPage{strengthMatrialList, SelectedMatrialCount, &RoleInfoUI::RefreshLevel};
        case RoleMsgController::kOrder:
            return MaterialPage{eqstrengthMatrialList, eqStrSeleMatriCount, &RoleInfoUI::RefreshOrderLevel};
        case RoleMsgController::kCard:
            return MaterialPage{cardStrengthMatrialList, cardStrSeleMatriCount, &RoleInfoUI::RefreshCardLevel};
        default: return std::nullopt;
    }
}

void RoleInfoUI::RefreshChaStrMatList() {
    ListMaterials(*strengthMatrialList, *SelectedMatrialCount, RoleMsgController::kCharacter);
}

void RoleInfoUI::RefreshEqStrMatrList() {
    engine::LogInfo("刷新秩序的强化材料");
    ListMaterials(*eq_StrengMatrilList, *eqStrSeleMatriCount, RoleMsgController::kOrder);
}

void RoleInfoUI::ShowCardStrengthList() {
    engine::LogInfo("刷新指令卡的强化材料");
    ListMaterials(*card_StrengMatrilList, *cardStrSeleMatriCount, RoleMsgController::kCard);
}

void RoleInfoUI::AddStrMatrialClick() {
    AddRemoveStrCountClick(true);
}

void RoleInfoUI::RemoveStMatrialClick() {
    AddRemoveStrCountClick(false);
}

void RoleInfoUI::AddRemoveStrCountClick(bool isAdd) {
    // A row that was left selected on another page is not what the player means.
    if (!selectStrengMatrial || !selectStrengMatrial->IsRunning()) return;
    StrengthMatrialItem& row = *selectStrengMatrial;
    // Keeps the count between 0 and `_haveCount`. With 3 owned, a fourth click on plus returns
    // here, before the label or the preview is touched.
    if (isAdd ? row._useCount >= row._haveCount : row._useCount <= 0) return;
    row._useCount += isAdd ? 1 : -1;
    row.SetShowCount();
    SetSelectMatrialCount(row._useCount);
    // Must follow the change of `_useCount`, which the sum reads back from the rows. The label
    // above shows the selected row alone, but the preview covers the whole list.
    if (const auto page = PageOfSelectedMaterial()) (this->*page->preview)(ChosenExperience(*page->list));
}

void RoleInfoUI::SetSelectMatrialCount(int count) {
    if (const auto page = PageOfSelectedMaterial()) ShowNumber(*page->useCount, count);
}

void RoleInfoUI::RefreshLevel(int expnum) {
    CharacterLevel().Preview(Growable::Of(currentCharacter), expnum);
    RefreshBasePropteties();
}

void RoleInfoUI::SendStrength(const std::optional<Growable>& target, engine::Object& materials) {
    RoleMsgController::ItemCounts chosen;
    for (const auto& row : RowsOf<StrengthMatrialItem>(materials)) {
        // Rows at 0 are left out, so an untouched list yields an empty set and nothing is sent.
        if (row->_useCount > 0) chosen.Add(row->_info->id, row->_useCount);
    }
    // The empty choice is tested first because `BeginRequest` notes the target, which must not
    // happen for a request that is never sent. Its success also guarantees that `target` holds a
    // value below.
    if (chosen.IsEmpty() || !BeginRequest(target)) return;
    RoleMsgController::Instance().CSStrength(target->kind, target->id, chosen);
}

}  // namespace torvi
