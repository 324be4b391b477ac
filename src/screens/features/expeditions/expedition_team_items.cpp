/*
 * Runs the clickable parts of the team window: the pool's rows, the team's slots and the filter's
 * entries. A click on a row fills or empties a slot, then marks the pool anew from the slots and
 * has the window rebuild its team and conditions. A click on a slot only moves the selection,
 * which the window holds and the next pick reads. Rows and entries look the window up when they
 * need it, while slots keep it from their first frame.
 */
#include "screens/features/expeditions/expedition_team_items.h"

#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/grid.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "engine/ui/sprite.h"
#include "framework/windows/ui_system.h"
#include "screens/features/common/rows.h"
#include "screens/features/expeditions/expedition_icons.h"
#include "screens/features/expeditions/expedition_team_ui.h"

namespace torvi {
namespace {

engine::Ref<ExpeditionTeamUI> TeamWindow() {
    return UISystem::Instance().FindWindow<ExpeditionTeamUI>();
}

}  // namespace

void MarkTeamInPool(engine::Object& pool, const std::vector<int>& memberIds) {
    // Without ids the old marks stay, so whoever takes out the last member must reset that row
    // itself, as OnSelectClick and RemoveCharacter do.
    if (memberIds.empty()) return;
    for (const auto& row : pool.GetAllInChildren<ExpeditionRoleItem>()) {
        const bool inTeam = row->_info && std::ranges::count(memberIds, row->_info->id) > 0;
        row->SetState(inTeam ? RoleExpeditionState::Selected : RoleExpeditionState::Await);
        SetShown(row->maskBg, inTeam);
    }
}

void ExpeditionRoleItem::Describe(engine::Schema<ExpeditionRoleItem>& schema) {
    schema.Required("abilityBg", &ExpeditionRoleItem::abilityBg)
        .Required("selectSpr", &ExpeditionRoleItem::selectSpr)
        .Required("headIcon", &ExpeditionRoleItem::headIcon)
        .Required("protertyIcon", &ExpeditionRoleItem::protertyIcon)
        .Required("protertyLevel", &ExpeditionRoleItem::protertyLevel)
        .Required("maskBg", &ExpeditionRoleItem::maskBg)
        .Required("goingState", &ExpeditionRoleItem::goingState)
        .Operation("OnSelectClick", &ExpeditionRoleItem::OnSelectClick);
}

void ExpeditionRoleItem::SetData(std::shared_ptr<ExpeditionRoleInfo> info, int ability) {
    _info = std::move(info);
    currAbility = ability;
}

void ExpeditionRoleItem::ShowItem() {
    abilityBg->SetActive(_info != nullptr);
    if (!_info) return;
    headIcon->LoadTexture(PortraitPath(_info->id));
    SetShown(selectSpr, false);
    goingState->SetActive(_info->expedtion);
    // For a character who is away the mask is left as it is, and goingState shows the absence
    // instead.
    if (!_info->expedtion) SetShown(maskBg, expeditions == RoleExpeditionState::Selected);
    ShowAbilityOf(*_info, currAbility, *protertyIcon, *protertyLevel);
}

void ExpeditionRoleItem::RefreshRolePool() {
    const auto window = TeamWindow();
    if (!window) return;
    roleIdList = window->MemberIds();
    MarkTeamInPool(*parentGrid, roleIdList);
}

void ExpeditionRoleItem::OnSelectClick() {
    const auto window = TeamWindow();
    // The window has no selected slot at first when a post is under way, so picks do nothing until
    // one is set.
    if (!_info || _info->expedtion || !window || !window->selectTeamRole) return;
    for (const auto& row : parentGrid->GetAllInChildren<ExpeditionRoleItem>()) SetShown(row->selectSpr, false);
    window->SetRole(&Owner());
    // The row's own state decides the direction, so it must agree with the slots; RefreshRolePool
    // restores that after each click.
    expeditions == RoleExpeditionState::Await ? Join(*window) : Leave(*window);
    ShowItem();
    // Must follow ShowItem, which hides the selection mark.
    SetShown(selectSpr, true);
    // Also frees a character who was replaced: if B is put into the slot of A, the row of A still
    // says Selected until this pass finds only B among the ids.
    RefreshRolePool();
    window->TeamChage();
}

void ExpeditionRoleItem::Join(ExpeditionTeamUI& window) {
    const auto target = window.selectTeamRole->Get<ExpeditionTeamRoleItem>();
    target->SetData(_info);
    target->ShowItem(false);
    SetState(RoleExpeditionState::Selected);
    // Moves the selection to the first empty slot, so that repeated picks fill the team. Once it
    // is full the selection stays, and the next pick replaces that member.
    for (const auto& slot : window.Slots()) {
        if (!slot->_info) return slot->OnSelectClick();
    }
}

void ExpeditionRoleItem::Leave(ExpeditionTeamUI& window) {
    for (const auto& slot : window.Slots()) {
        // Members are matched by id, and Vacate selects the emptied slot, so the next pick lands
        // there.
        if (slot->_info && slot->_info->id == _info->id) slot->Vacate();
    }
    SetState(RoleExpeditionState::Await);
}

void ExpeditionTeamRoleItem::Describe(engine::Schema<ExpeditionTeamRoleItem>& schema) {
    schema.Required("abilityBg", &ExpeditionTeamRoleItem::abilityBg)
        .Required("selectSpr", &ExpeditionTeamRoleItem::selectSpr)
        .Required("headIcon", &ExpeditionTeamRoleItem::headIcon)
        .Required("protertyIcon", &ExpeditionTeamRoleItem::protertyIcon)
        .Required("protertyLevel", &ExpeditionTeamRoleItem::protertyLevel)
        .Required("removeCharaBtn", &ExpeditionTeamRoleItem::removeCharaBtn)
        .Operation("OnSelectClick", &ExpeditionTeamRoleItem::OnSelectClick)
        .Operation("RemoveCharacter", &ExpeditionTeamRoleItem::RemoveCharacter);
}

// OnSelectClick, Vacate and RemoveCharacter use these two without a check and so need this to have
// run; ShowItem does not.
void ExpeditionTeamRoleItem::OnFirstFrame() {
    parentGrid = Owner().Parent();
    window = TeamWindow();
}

void ExpeditionTeamRoleItem::ShowItem(bool isGoing) {
    const bool filled = _info != nullptr;
    abilityBg->SetActive(filled);
    SetShown(headIcon, filled);
    SetShown(removeCharaBtn, filled && !isGoing);
    if (!filled) return;
    headIcon->LoadTexture(PortraitPath(_info->id));
    ShowAbilityOf(*_info, kAllAbilities, *protertyIcon, *protertyLevel);
}

void ExpeditionTeamRoleItem::OnSelectClick() {
    for (const auto& slot : parentGrid->GetAllInChildren<ExpeditionTeamRoleItem>())
        SetShown(slot->selectSpr, slot == this);
    window->SetTeamRole(&Owner());
}

// Leaves the pool's row and the window's conditions untouched; the callers bring those up to date.
void ExpeditionTeamRoleItem::Vacate() {
    SetData(nullptr);
    ShowItem(false);
    OnSelectClick();
}

void ExpeditionTeamRoleItem::RemoveCharacter() {
    if (_info) {
        // The row has to be found before Vacate clears the id it is matched by. It is reset by
        // hand because MarkTeamInPool does nothing once the team is empty.
        for (const auto& row : window->allRoleGrid->Owner().GetAllInChildren<ExpeditionRoleItem>()) {
            if (!row->_info || row->_info->id != _info->id) continue;
            row->SetState(RoleExpeditionState::Await);
            row->ShowItem();
        }
        Vacate();
    }
    window->TeamChage();
}

void CharaAbilityItem::Describe(engine::Schema<CharaAbilityItem>& schema) {
    schema.Required("icon", &CharaAbilityItem::icon)
        .Required("abilityBg", &CharaAbilityItem::abilityBg)
        .Required("abilityName", &CharaAbilityItem::abilityName)
        .Required("bgBlue", &CharaAbilityItem::bgBlue)
        .Required("bgBlack", &CharaAbilityItem::bgBlack)
        .Operation("OnBtnClick", &CharaAbilityItem::OnBtnClick);
}

void CharaAbilityItem::ShowItem() {
    if (const std::string name = AbilityName(abilityType); !name.empty()) {
        const bool all = abilityType == kAllAbilities;
        abilityName->SetText(name);
        abilityBg->SetSpriteName(all ? "quanbu_icon" : "nengli_di");
        SetShown(icon, !all);
        if (!all) icon->LoadTexture(AbilityIconPath(abilityType));
    }
    // The band depends on the entry's place among its siblings, so it must already be in the grid.
    SetShown(bgBlack, Owner().SiblingIndex() % 2 == 0);
    // The mark is only turned on here, which suffices because the filter makes new entries each
    // time it opens.
    if (const auto window = TeamWindow(); window && window->GetCurrentAbilityType() == abilityType)
        SetShown(bgBlue, true);
}

void CharaAbilityItem::OnBtnClick() {
    const auto window = TeamWindow();
    if (!window) return;
    // The order matters. The type comes first because the label and the new rows read it; sorting
    // then rebuilds the pool with unmarked rows; AbilityClick comes last, as it marks the team
    // again and closes the filter, destroying this entry too.
    window->SetAbilityType(abilityType);
    window->ShowAbility();
    window->SortCharaInAbility(abilityType);
    window->AbilityClick();
}

}  // namespace torvi
