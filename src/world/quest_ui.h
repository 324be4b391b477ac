#pragma once

#include <memory>

#include "data/tables/world_tables.h"
#include "framework/windows/ui_message_box.h"
#include "framework/windows/ui_window.h"

namespace engine {
class Label;
class ScrollBar;
}  // namespace engine

namespace torvi {

class TaskItem;

/// The player's quests as tabs, the rewards of the selected one, and giving it up.
class QuestUI : public UIWindow {
public:
    static constexpr std::string_view kTemplate = "GUI/MapUI/QuestUI";
    static constexpr std::string_view kGiveUpBox = "GUI/MessageBox/GiveUpQuestMsgBox";

    static void Describe(engine::Schema<QuestUI>& schema);

    void RefreshQuestData();
    void SetCurrentQuest(std::shared_ptr<QuestInfo> quest);
    void ShowReward();
    void SetOldQuest(engine::Ref<TaskItem> row) { oldSelectedQue = std::move(row); }
    void ShowBar();
    /// Gives up the quest that was selected when the box opened.
    void SureGiveUp();
    void GiveQuest();
    void HideUI();

    engine::Ref<engine::Object> questGrid;
    engine::Ref<engine::Label> questTarget, questDes;
    engine::Ref<engine::Object> rewardGrid;
    engine::Ref<engine::ScrollBar> bar;
    std::shared_ptr<QuestInfo> currentSelectedQue;
    engine::Ref<TaskItem> oldSelectedQue;

private:
    void OnFirstFrame() override;
    /// However it closes, the blur it switched on goes off with it.
    void OnDestroy() override;

    /// The quest that the open give-up box asks about: a quest list that arrives meanwhile changes the selection.
    std::shared_ptr<QuestInfo> givingUp_;
};

/// One quest's tab.
class TaskItem : public engine::Component {
public:
    static constexpr std::string_view kTemplate = "GUI/MapUI/TaskItem";

    static void Describe(engine::Schema<TaskItem>& schema);

    void SetData(std::shared_ptr<QuestInfo> info);
    void ShowItem();
    void OnClick();

    engine::Ref<engine::Label> taskName;
    std::shared_ptr<QuestInfo> _info;
    engine::Ref<QuestUI> questUI;
};

/// Asks before a quest is given up.
class GiveUpQuestMsgBox : public UIMessageBox {
public:
    static void Describe(engine::Schema<GiveUpQuestMsgBox>& schema);

    void SureGiveUp();
    void Hide();

    engine::Ref<engine::Object> BlurBg;

private:
    void OnFirstFrame() override;
    void OnDestroy() override;
};

}  // namespace torvi
