/*
 * Fills the quest window with a tab for each quest that is not a reward quest, shows the rewards
 * of the selected one and handles giving it up. The quests come from MapMsgController; a click on
 * a tab passes its quest to the window, which redraws the rewards. Giving up takes two steps: the
 * window notes the quest and opens the message box, and the box's confirmation comes back to the
 * window, which sends the request. Window and box share one blur object, which the box lifts to a
 * higher depth.
 */
#include "world/quest_ui.h"

#include "controllers/map/map_msg_controller.h"
#include "engine/core/log.h"
#include "engine/scene/schema.h"
#include "engine/scene/template.h"
#include "engine/ui/button.h"
#include "engine/ui/grid.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_bar.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_root.h"
#include "framework/windows/ui_system.h"
#include "world/quest_texts.h"

namespace torvi {
namespace {

constexpr int kListBlurDepth = 3, kBoxBlurDepth = 6;
constexpr float kBarDelay = 1;
constexpr std::string_view kSelectedTab = "xuanzhong_yeqian", kUnselectedTab = "weixuanzhong_yeqian";

// Null without a UI root, so callers test the result before use.
engine::Ref<engine::Object> Blur() {
    const auto root = UISystem::Instance().uiRoot;
    return root ? root->Owner().Find("2DCamera/BlurryBg") : nullptr;
}

void SetBlurDepth(const engine::Ref<engine::Object>& blur, int depth) {
    if (const auto panel = blur ? blur->Get<engine::Panel>() : nullptr) panel->SetDepth(depth);
}

// Button and picture get the same sprite, so that they agree on the state. TaskItem::OnClick later
// recognises the selected tab by the picture's sprite name.
void SetTab(engine::Object& row, std::string_view sprite) {
    if (const auto button = row.Get<engine::Button>()) button->SetNormalSprite(std::string(sprite));
    if (const auto picture = row.Get<engine::Sprite>()) picture->SetSpriteName(std::string(sprite));
}

}  // namespace

void QuestUI::Describe(engine::Schema<QuestUI>& schema) {
    schema.Extends<UIWindow>()
        .Required("questGrid", &QuestUI::questGrid)
        .Optional("questTarget", &QuestUI::questTarget)
        .Optional("questDes", &QuestUI::questDes)
        .Required("rewardGrid", &QuestUI::rewardGrid)
        .Required("bar", &QuestUI::bar)
        .Operation("GiveQuest", &QuestUI::GiveQuest)
        .Operation("HideUI", &QuestUI::HideUI);
}

void QuestUI::OnFirstFrame() {
    if (const auto blur = Blur()) {
        blur->SetActive(true);
        SetBlurDepth(blur, kListBlurDepth);
    }
    RefreshQuestData();
}

void QuestUI::RefreshQuestData() {
    questGrid->DestroyChildren();
    engine::Ref<TaskItem> first;
    for (const auto& [id, quest] : MapMsgController::Instance().questDic) {
        if (quest->questType == static_cast<int>(QuestType::Reward)) continue;
        const auto row = engine::Spawn(TaskItem::kTemplate, questGrid);
        row->SetLocalScale(engine::Vec3(1));
        const auto item = row->Get<TaskItem>();
        // The data goes in first, since ShowItem reads the name from it.
        item->SetData(quest);
        item->ShowItem();
        if (!first) first = item;
    }
    if (const auto grid = questGrid->Get<engine::Grid>()) grid->SetEnabled(true);
    if (first) {
        // Set here directly, so the selection and its rewards hold even if OnClick finds no window
        // through UISystem; OnClick then marks the tab.
        currentSelectedQue = first->_info;
        ShowReward();
        first->OnClick();
    } else {
        // With no tab left the old selection must go too, or GiveQuest would still offer a quest
        // that is not listed.
        currentSelectedQue = nullptr;
        rewardGrid->DestroyChildren();
    }
    After(kBarDelay, {this, &QuestUI::ShowBar});
}

void QuestUI::SetCurrentQuest(std::shared_ptr<QuestInfo> quest) {
    currentSelectedQue = std::move(quest);
    ShowReward();
}

void QuestUI::ShowReward() {
    // FillQuestRewards only adds, so without this the previous quest's icons would stay beside the
    // new ones.
    rewardGrid->DestroyChildren();
    if (currentSelectedQue) FillQuestRewards(*rewardGrid, currentSelectedQue->questReward);
}

void QuestUI::ShowBar() {
    bar->Owner().SetActive(true);
}

void QuestUI::GiveQuest() {
    if (!currentSelectedQue) return;
    givingUp_ = currentSelectedQue;
    UISystem::Instance().CreateMessageBox(kGiveUpBox);
}

void QuestUI::SureGiveUp() {
    // Taken and emptied in one step, so a second confirmation sends nothing. After a box closed by
    // Hide the quest stays here until the next GiveQuest overwrites it.
    const std::shared_ptr<QuestInfo> quest = std::exchange(givingUp_, nullptr);
    if (!quest) return;
    MapMsgController::Instance().CSGiveUpQuest(quest->questID, quest->questType);
}

void QuestUI::HideUI() {
    UISystem::Instance().DestroyWindow(this);
}

void QuestUI::OnDestroy() {
    if (const auto blur = Blur()) blur->SetActive(false);
}

void TaskItem::Describe(engine::Schema<TaskItem>& schema) {
    schema.Required("taskName", &TaskItem::taskName).Operation("OnClick", &TaskItem::OnClick);
}

void TaskItem::SetData(std::shared_ptr<QuestInfo> info) {
    _info = std::move(info);
    // Null when no quest window is found; OnClick then switches the tab sprites but leaves the
    // name colours alone.
    questUI = UISystem::Instance().FindWindow<QuestUI>();
}

void TaskItem::ShowItem() {
    if (_info) taskName->SetText(_info->questName);
}

void TaskItem::OnClick() {
    if (!_info) return;
    if (const auto window = UISystem::Instance().FindWindow<QuestUI>()) window->SetCurrentQuest(_info);
    if (const auto parent = Owner().Parent()) {
        // The loop includes this row, so its own tab is set only afterwards; the other way round
        // it would be switched back to unselected.
        for (const auto& sibling : parent->Children()) {
            const auto sprite = sibling->Get<engine::Sprite>();
            if (sprite && sprite->SpriteName() == kSelectedTab) SetTab(*sibling, kUnselectedTab);
        }
    }
    SetTab(Owner(), kSelectedTab);
    if (!questUI) return;
    taskName->SetColor(engine::kWhite);
    const auto old = questUI->oldSelectedQue;
    // Comparing quest ids keeps a second click on the same tab from blackening the name that was
    // just made white.
    if (old && old->_info && old->_info->questID != _info->questID) old->taskName->SetColor(engine::kBlack);
    // Stored last, because the lines above still need the row that was selected before.
    questUI->SetOldQuest(this);
}

void GiveUpQuestMsgBox::Describe(engine::Schema<GiveUpQuestMsgBox>& schema) {
    schema.Extends<UIMessageBox>()
        .Operation("SureGiveUp", &GiveUpQuestMsgBox::SureGiveUp)
        .Operation("Hide", &GiveUpQuestMsgBox::Hide);
}

void GiveUpQuestMsgBox::OnFirstFrame() {
    // Kept for OnDestroy, which puts the depth back from 6 to 3.
    BlurBg = Blur();
    SetBlurDepth(BlurBg, kBoxBlurDepth);
}

void GiveUpQuestMsgBox::SureGiveUp() {
    // The window holds the quest to give up; if none is found, confirming only closes the box.
    if (const auto window = UISystem::Instance().FindWindow<QuestUI>()) window->SureGiveUp();
    UISystem::Instance().DestroyMessageBox(this);
}

void GiveUpQuestMsgBox::Hide() {
    UISystem::Instance().DestroyMessageBox(this);
}

void GiveUpQuestMsgBox::OnDestroy() {
    engine::LogInfo("调用destory");
    if (!BlurBg) return;
    BlurBg->SetActive(true);
    SetBlurDepth(BlurBg, kListBlurDepth);
}

}  // namespace torvi
