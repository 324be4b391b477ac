/*
 * Edits the team pages, saves them and leads into the quest battle. Clicking a slot opens the
 * character list, and confirming a choice puts that character into the slot; a separate position
 * mode swaps slots by dragging. The child order of the slots is the team order, and SaveTeamInfo
 * reads it to build the request, after which SaveTeam copies the sent list into the stored teams.
 * StartFight asks for the quest, and LoadFightScene closes the windows and starts the battle. The
 * page index `show` ties all of this together.
 */
#include "world/team_ui.h"

#include <fmt/format.h>

#include "controllers/map/map_msg_controller.h"
#include "controllers/role/role_msg_controller.h"
#include "data/language/string_id_table.h"
#include "data/tables/story_tables.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/maths.h"
#include "engine/core/shared.h"
#include "engine/core/text.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_graph.h"
#include "engine/scene/scenes.h"
#include "engine/scene/schema.h"
#include "engine/scene/template.h"
#include "engine/ui/drag_drop_item.h"
#include "engine/ui/grid.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/picture.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_root.h"
#include "framework/widgets/messages.h"
#include "framework/windows/pop_tips.h"
#include "framework/windows/ui_system.h"
#include "world/map_site_info.h"
#include "world/quest_battle.h"
#include "world/screen_camera.h"
#include "world/site_map_ui.h"

namespace torvi {
namespace {

// SlotUnderPointer accepts only objects with this tag, so a slot without it can be neither picked
// up nor dropped on.
constexpr std::string_view kSlotTag = "TeamRoleItem";
constexpr float kRayReach = 10000;
// Depth of the panel that a slot carries while it is dragged.
constexpr int kDraggedDepth = 6;
constexpr float kPageEase = 15;

const engine::Pointer& Pointer() {
    return engine::Shared<engine::Input>().PrimaryPointer();
}

// Turns a stored id into an owned character. Empty or non-numeric text gives null, as does an id
// the player does not own.
std::shared_ptr<UnitCharacterInfo> Owned(std::string_view id) {
    const auto number = engine::TryParseInt(id);
    return number ? RoleMsgController::Instance().characterDic.ValueOr(*number) : nullptr;
}

/// A battle scene is one that a stage of the tables is fought in and that the content holds.
bool IsBattleScene(std::string_view name) {
    // The content is asked first, which spares the walk through all stages when the scene does not
    // exist.
    if (!engine::Shared<engine::Scenes>().Exists(name)) return false;
    for (const auto& [id, stage] : StageMgr::_infos()) {
        if (stage->scene == name) return true;
    }
    return false;
}

}  // namespace

void TeamUI::Describe(engine::Schema<TeamUI>& schema) {
    schema.Extends<UIWindow>()
        .Required("teamUI", &TeamUI::teamUI)
        .Required("mask", &TeamUI::mask)
        .Required("changePosBtn", &TeamUI::changePosBtn)
        .Required("autoTeamBtn", &TeamUI::autoTeamBtn)
        .Required("surePosBtn", &TeamUI::surePosBtn)
        .Required("cancelBtn", &TeamUI::cancelBtn)
        .Required("armyQueue", &TeamUI::armyQueue)
        .Required("sureTeamBtn", &TeamUI::sureTeamBtn)
        .Required("startFightBtn", &TeamUI::startFightBtn)
        .Required("makeTeamUI", &TeamUI::makeTeamUI)
        .Required("m_selectRoleGrid", &TeamUI::m_selectRoleGrid)
        .Operation("ShowRight", &TeamUI::ShowRight)
        .Operation("ShowLeft", &TeamUI::ShowLeft)
        .Operation("OnChangePosBtnClick", &TeamUI::OnChangePosBtnClick)
        .Operation("SurePos", &TeamUI::SurePos)
        .Operation("CancelPos", &TeamUI::CancelPos)
        .Operation("SaveTeamInfo", &TeamUI::SaveTeamInfo)
        .Operation("StartFight", &TeamUI::StartFight)
        .Operation("SureSelectRole", &TeamUI::SureSelectRole)
        .Operation("HideMakeTeamUI", &TeamUI::HideMakeTeamUI)
        .Operation("Hide", &TeamUI::Hide);
}

// Pages are the children of "PanelGrid" below the scroll view. An index out of range gives null,
// and Slots turns that into an empty list, so loops over the slots need no check of their own.
engine::Ref<engine::Object> TeamUI::Page(int page) const {
    const auto grid = armyQueue->Owner().Find("PanelGrid");
    if (!grid || page < 0 || page >= grid->ChildCount()) return nullptr;
    return grid->Child(page);
}

std::vector<engine::Ref<engine::Object>> TeamUI::Slots(int page) const {
    const auto pageObject = Page(page);
    return pageObject ? pageObject->Children() : std::vector<engine::Ref<engine::Object>>{};
}

void TeamUI::OnFirstFrame() {
    teamUI->SetActive(true);
    makeTeamUI->SetActive(false);
    changePosBtn->SetActive(true);
    autoTeamBtn->SetActive(true);
    surePosBtn->SetActive(false);
    cancelBtn->SetActive(false);
    if (const auto grid = armyQueue->Owner().Find("PanelGrid")) {
        // The cell width is the distance between two pages. If no grid is found it stays 0, and
        // every page then has the same resting position.
        if (const auto layout = grid->Get<engine::Grid>()) translateX = layout->cell.x;
    }
    // Comes after the lookup of the grid and fills the slots from the stored teams.
    InitTeamInfo();
}

// Matches stored members to slots by index and stops at the shorter of the two. A member that
// cannot be resolved leaves its slot as it was instead of clearing it.
void TeamUI::FillPage(int page) {
    const auto* team = RoleMsgController::Instance().battleTeamInfo.Find(page);
    if (!team) return;
    const auto slots = Slots(page);
    for (std::size_t i = 0; i < slots.size() && i < team->size(); ++i) {
        const auto character = Owned((*team)[i].charaId);
        if (!character) continue;
        const auto slot = slots[i]->Get<TeamRoleItem>();
        slot->SetData(character);
        slot->ShowItem();
    }
}

void TeamUI::InitTeamInfo() {
    // Every page shows the stored team of its own number.
    for (int page = 0; page < kPages; ++page) FillPage(page);
    // Records the resting place of each slot on the page shown now, indexed by child order.
    // MoveSlots uses these places for whichever page is shown, so all pages must lay out their
    // slots alike.
    currVectArr.clear();
    for (const auto& slot : Slots(show)) currVectArr.push_back(slot->LocalPosition());
}

void TeamUI::OnFrame() {
    // Position mode takes over the whole frame: no swipe is measured and the pages do not ease
    // while slots are dragged.
    if (isChangePos) return MoveSlots();
    const engine::Pointer& pointer = Pointer();
    // The start is taken once per press; the flag keeps it until the release.
    if (pointer.wentDown && !isButtonDown) {
        isButtonDown = true;
        mouseDownPostionX = armyQueue->Owner().LocalPosition().x;
    }
    if (pointer.wentUp) {
        // Measures how far the view itself moved, not the pointer. Starting at 0 and released at
        // -200 on page 0, moved is -200, which is below -150, so page 1 comes next. A move of
        // exactly 150 turns nothing, and the first and last page are never passed.
        const float moved = armyQueue->Owner().LocalPosition().x - mouseDownPostionX;
        if (moved > kSwipe) {
            if (show > 0) --show;
        } else if (moved < -kSwipe) {
            if (show < kPages - 1) ++show;
        }
        isButtonDown = false;
    }
    // While the pointer is held the view is left to the drag; easing here would pull it back under
    // the finger.
    if (isButtonDown && pointer.held) return;
    UpdatePic();
}

// Brings the view a step closer to the resting place of the current page. It runs each frame
// outside a drag, so changing `show` is enough to turn a page.
void TeamUI::UpdatePic() {
    engine::Object& view = armyQueue->Owner();
    engine::Vec3 position = view.LocalPosition();
    // The step is a share of the remaining way. With pages 1000 wide, page 1 shown and a frame of
    // 0.02 s, the share is 0.3: x goes from 0 to -300, then to -510, and so on towards -1000.
    position.x = engine::Lerp(position.x, -translateX * static_cast<float>(show), engine::Time().Delta() * kPageEase);
    view.SetLocalPosition(position);
    // The clip area moves against the view, so the visible opening stays in place while the pages
    // slide: x = -300 gives an offset of 300.
    if (const auto panel = view.Get<engine::Panel>()) panel->SetClipOffset({-position.x, panel->ClipOffset().y});
}

// Named for the way the pages slide: they move right, which brings up the page with the lower
// index. ShowLeft does the reverse.
void TeamUI::ShowRight() {
    if (show > 0) --show;
}

void TeamUI::ShowLeft() {
    if (show < kPages - 1) ++show;
}

// Enters position mode for the current page only. LeavePositionMode undoes the changes on the page
// shown at that time, so `show` must be the same on leaving as on entering.
void TeamUI::OnChangePosBtnClick() {
    if (const auto root = engine::FindObject("UI Root")) {
        if (const auto body = root->Get<engine::RigidBody>()) body->RemoveNow();
    }
    for (const auto& slot : Slots(show)) {
        // GetOrAdd keeps a slot from gathering a second drag component if the mode is entered
        // again.
        slot->GetOrAdd<engine::DragDropItem>();
        if (const auto handler = slot->Get<UIMessageHandler>()) handler->SetEnabled(false);
    }
    mask->SetActive(true);
    isChangePos = true;
    // The scroll view is switched off so that dragging a slot does not scroll the pages as well.
    armyQueue->SetEnabled(false);
    changePosBtn->SetActive(false);
    autoTeamBtn->SetActive(false);
    surePosBtn->SetActive(true);
    cancelBtn->SetActive(true);
}

// Gives null when there is no camera, when the ray meets nothing, or when what it meets is not
// tagged as a slot. It also stores the pointer position in touchPos.
engine::Ref<engine::Object> TeamUI::SlotUnderPointer() {
    const auto camera = ScreenCamera();
    if (!camera) return nullptr;
    touchPos = Pointer().position;
    const auto hit = engine::Shared<engine::PhysicsWorld>().Raycast(camera->ScreenRay(touchPos), kRayReach, layerMask);
    if (!hit || !hit->collider) return nullptr;
    engine::Object& object = hit->collider->Owner();
    engine::LogInfo("{}", object.Name());
    return object.Tag() == kSlotTag ? engine::Ref<engine::Object>(&object) : nullptr;
}

// A press lifts a slot off its page and a release puts it back, swapped with the slot beneath the
// pointer if there is one. Between the two, currentRoleObj holds the lifted slot and currentIndex
// its old place.
void TeamUI::MoveSlots() {
    const engine::Pointer& pointer = Pointer();
    if (pointer.wentDown) {
        if (const auto slot = SlotUnderPointer()) {
            engine::LogInfo("{}", slot->Name());
            currentRoleObj = slot;
            // With its collider off, the lifted slot cannot catch the ray cast on release, which
            // has to reach the slot beneath it.
            if (const auto collider = slot->Get<engine::BoxCollider>()) collider->SetEnabled(false);
            slot->Add<engine::Panel>()->SetDepth(kDraggedDepth);
            // Read before the change of parent, since the place among the page's children is lost
            // with it.
            currentIndex = slot->SiblingIndex();
            slot->SetParent(&Owner());
            slot->SetLocalScale(engine::Vec3(1));
        }
    }
    if (!pointer.wentUp || !currentRoleObj) return;
    const engine::Ref<engine::Object> dragged = currentRoleObj;
    // The slot returns to its old place before any index is compared. With slot 1 still missing
    // from the page, slot 3 would report index 2 and the swap would go wrong.
    dragged->SetParent(Page(show));
    dragged->SetSiblingIndex(currentIndex);
    // Looks up a recorded resting place; an index without one gives the origin instead of reading
    // past the end.
    const auto at = [this](int index) {
        return index >= 0 && index < static_cast<int>(currVectArr.size()) ? currVectArr[index] : engine::Vec3(0);
    };
    targetRoleObj = SlotUnderPointer();
    if (targetRoleObj && targetRoleObj != dragged) {
        const int target = targetRoleObj->SiblingIndex();
        engine::LogInfo("{} {}", currentIndex, target);
        // Two moves make the swap. In A B C D with B dropped on D, moving B to 3 gives A C D B,
        // and moving D to 1 gives A D C B; the slots in between keep their places.
        dragged->SetSiblingIndex(target);
        targetRoleObj->SetSiblingIndex(currentIndex);
        dragged->SetLocalPosition(at(target));
        targetRoleObj->SetLocalPosition(at(currentIndex));
    } else {
        // Released over nothing useful, the slot goes back to where it was taken from.
        dragged->SetLocalPosition(at(currentIndex));
    }
    if (const auto panel = dragged->Get<engine::Panel>()) panel->RemoveNow();
    // Only now, after the ray on release, may the slot be hit again; otherwise it could not be
    // picked up a second time.
    if (const auto collider = dragged->Get<engine::BoxCollider>()) collider->SetEnabled(true);
    currentRoleObj = nullptr;
    targetRoleObj = nullptr;
}

// Shared end of position mode: takes off the drag components and restores handlers, scrolling and
// buttons. It does not touch the order of the slots.
void TeamUI::LeavePositionMode() {
    for (const auto& slot : Slots(show)) {
        if (const auto drag = slot->Get<engine::DragDropItem>()) drag->RemoveNow();
        if (const auto handler = slot->Get<UIMessageHandler>()) handler->SetEnabled(true);
    }
    mask->SetActive(false);
    armyQueue->SetEnabled(true);
    isChangePos = false;
    changePosBtn->SetActive(true);
    autoTeamBtn->SetActive(true);
    surePosBtn->SetActive(false);
    cancelBtn->SetActive(false);
}

void TeamUI::SurePos() {
    const auto page = Page(show);
    engine::LogInfo("{} {}", show, page ? page->Name() : "");
    LeavePositionMode();
    // Saving reads the child order that the drags have left, so this sends the new arrangement.
    SaveTeamInfo();
}

void TeamUI::CancelPos() {
    LeavePositionMode();
}

// Sends the shown page as one entry per slot. The stored teams do not change here; SaveTeam does
// that from infolist and savedPage_.
void TeamUI::SaveTeamInfo() {
    infolist.clear();
    const std::int64_t role = engine::TryParseInt64(RoleMsgController::Instance().roleId).value_or(0);
    for (const auto& slot : Slots(show)) {
        const auto member = slot->Get<TeamRoleItem>();
        if (member && member->_info) {
            infolist.push_back({std::to_string(member->_info->charaid), role});
        } else {
            // Empty slots send a blank entry, so that the position in the list stays the slot
            // number: a team with members in slots 0 and 2 still has its second member at index 2.
            infolist.push_back({});
        }
    }
    // The player may turn the page after sending, so the number of the sent page is kept apart
    // from `show`.
    savedPage_ = show;
    MapMsgController::Instance().CSMakeTeam(show, infolist);
}

void TeamUI::SaveTeam() {
    // The page that was sent keeps what was sent, and is stored even when it was never saved before.
    auto& teams = RoleMsgController::Instance().battleTeamInfo;
    if (!teams.Contains(savedPage_)) teams.Add(savedPage_, std::vector<TeamUnitInfo>(infolist.size()));
    std::vector<TeamUnitInfo>& team = *teams.Find(savedPage_);
    // A shorter stored team is extended before the copy below writes by index. A longer one keeps
    // the entries beyond the sent list.
    if (team.size() < infolist.size()) team.resize(infolist.size());
    for (std::size_t i = 0; i < infolist.size(); ++i) team[i] = infolist[i];
    // The two buttons take turns: after a save the fight can start, and SureSelectRole brings the
    // save button back.
    startFightBtn->SetActive(true);
    sureTeamBtn->SetActive(false);
}

void TeamUI::ShowMakeTeamUI() {
    RefreshRoleList();
    teamUI->SetActive(false);
    makeTeamUI->SetActive(true);
}

void TeamUI::RefreshRoleList() {
    // Old rows go first, so opening the list again does not show characters twice.
    m_selectRoleGrid->DestroyChildren();
    for (const auto& [id, character] : RoleMsgController::Instance().characterDic) {
        const auto row = engine::Spawn(MakeTeamRoleItem::kTemplate, m_selectRoleGrid);
        row->SetLocalScale(engine::Vec3(1));
        const auto item = row->Get<MakeTeamRoleItem>();
        item->SetData(character);
        item->ShowItem();
    }
    // Enabled last, when all rows are in the grid.
    if (const auto grid = m_selectRoleGrid->Get<engine::Grid>()) grid->SetEnabled(true);
}

void TeamUI::HideMakeTeamUI() {
    teamUI->SetActive(true);
    makeTeamUI->SetActive(false);
}

// Puts the picked character into the slot that was clicked. OnRoleBgClick has set that slot and
// emptied the pick, so confirming without choosing a row changes no slot.
void TeamUI::SureSelectRole() {
    if (targetRoleBg && selectedRole) {
        if (const auto page = targetRoleBg->Parent()) {
            for (const auto& slot : page->Children()) {
                const auto member = slot->Get<TeamRoleItem>();
                // A character holds one slot per page. If character 5 sits in slot 0 and is chosen
                // for slot 2, slot 0 is emptied first. This must run before the target is filled,
                // or the loop would clear the target too. Other pages are not searched.
                if (member && member->_info && member->_info->charaid == selectedRole->charaid) {
                    member->ClearData();
                    member->ShowItem();
                }
            }
        }
        const auto target = targetRoleBg->Get<TeamRoleItem>();
        target->SetData(selectedRole);
        target->ShowItem();
    }
    HideMakeTeamUI();
    // The slots may now differ from the stored team, so it has to be saved before the fight button
    // returns.
    startFightBtn->SetActive(false);
    sureTeamBtn->SetActive(true);
}

// Needs the avatar to stand at a quest point. Without one the window closes with a tip; a point
// without quest info ends the call quietly and the window stays open. Otherwise it only sends the
// request, and the scene is loaded by LoadFightScene.
void TeamUI::StartFight() {
    MapMsgController& map = MapMsgController::Instance();
    if (!map.currentSitObj) {
        Hide();
        PopTips::ShowPopTips("超出任务范围!");
        return;
    }
    const auto point = map.currentSitObj->Get<MapSiteInfo>();
    if (!point || !point->_info) return;
    const QuestInfo& quest = *point->_info;
    map.CSDoQuest(0, quest.questID, quest.questType, quest.progress.stepId);
}

void TeamUI::LoadFightScene() {
    UISystem& ui = UISystem::Instance();
    // Copied into a local, so the name stays the same through the check, the closing of the
    // windows and the start of the battle.
    const std::string scene = MapMsgController::Instance().battleSceneId;
    // Checked before anything closes, so that a scene the content lacks leaves the player where they were.
    if (!IsBattleScene(scene)) {
        engine::LogWarning("the quest battle names the scene \"{}\", which is not a battle scene", scene);
        ui.DestroyLoadingBox();
        return;
    }
    ui.CreateLoadingBox();
    if (const auto district = ui.FindWindow<SiteMapUI>()) ui.DestroyWindow(district);
    StartQuestBattle(scene);
    // This window goes last, after the battle has been started from it.
    ui.DestroyWindow(this);
}

void TeamUI::Hide() {
    UISystem::Instance().DestroyWindow(this);
}

void TeamRoleItem::Describe(engine::Schema<TeamRoleItem>& schema) {
    schema.Required("roleTex", &TeamRoleItem::roleTex)
        .Required("name", &TeamRoleItem::name)
        .Required("title", &TeamRoleItem::title)
        .Required("level", &TeamRoleItem::level)
        .Operation("OnRoleBgClick", &TeamRoleItem::OnRoleBgClick);
}

// Draws whatever _info holds, so each SetData or ClearData needs a call of this to become visible.
// Null hides the picture and blanks the texts.
void TeamRoleItem::ShowItem() {
    if (!_info) {
        roleTex->Owner().SetActive(false);
        name->SetText("");
        title->SetText("");
        level->SetText("");
        return;
    }
    // The picture may have been hidden while the slot was empty, so it is switched on again before
    // loading.
    roleTex->Owner().SetActive(true);
    roleTex->LoadTexture(fmt::format("Imgs/Chara/Middle/CharaMiddle_{}", _info->charaid));
    name->SetText(UIStringOrText(_info->name));
    title->SetText(UIStringOrText(_info->charaTitle));
    level->SetText(std::to_string(_info->level));
}

void TeamRoleItem::OnRoleBgClick() {
    const auto window = UISystem::Instance().FindWindow<TeamUI>();
    if (!window) return;
    // Drops a pick left from an earlier visit to the list; otherwise confirming at once would put
    // that character into this slot.
    window->selectedRole = nullptr;
    window->targetRoleBg = &Owner();
    window->ShowMakeTeamUI();
}

void MakeTeamRoleItem::Describe(engine::Schema<MakeTeamRoleItem>& schema) {
    schema.Required("roleTex", &MakeTeamRoleItem::roleTex)
        .Required("selectedSign", &MakeTeamRoleItem::selectedSign)
        .Required("name", &MakeTeamRoleItem::name)
        .Required("level", &MakeTeamRoleItem::level)
        .Operation("OnRoleClick", &MakeTeamRoleItem::OnRoleClick);
}

// Unlike a team slot, a row has no empty look: without a character it is left as it is.
void MakeTeamRoleItem::ShowItem() {
    if (!_info) return;
    roleTex->Owner().SetActive(true);
    roleTex->LoadTexture(fmt::format("Imgs/Chara/Small/CharaSmall_{}", _info->charaid));
    name->SetText(UIStringOrText(_info->name));
    level->SetText(fmt::format("LV.{}", _info->level));
}

// Marks this row as the only chosen one and hands its character to the window. No slot changes
// until SureSelectRole confirms it.
void MakeTeamRoleItem::OnRoleClick() {
    if (const auto parent = Owner().Parent()) {
        for (const auto& row : parent->GetAllInChildren<MakeTeamRoleItem>(engine::Search::IncludeInactive)) {
            // Clears every row, this one included, so its own mark has to be set after the loop.
            row->selectedSign->SetActive(false);
        }
    }
    selectedSign->SetActive(true);
    if (const auto window = UISystem::Instance().FindWindow<TeamUI>()) window->selectedRole = _info;
}

}  // namespace torvi

namespace torvi {

void MakeTeamMsgBox::Describe(engine::Schema<MakeTeamMsgBox>& schema) {
    schema.Extends<UIMessageBox>();
}

}  // namespace torvi
