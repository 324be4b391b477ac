#pragma once

#include <memory>

#include "data/tables/world_tables.h"
#include "framework/windows/ui_window.h"

namespace engine {
class Label;
class Picture;
}  // namespace engine

namespace torvi {

/// The step types that the client acts on.
enum StepType { kBattleStep = 101, kWalkInStep = 103, kTalkStep = 104 };

/// The title row that floats over a quest point: a tap acts on the step there, or walks the avatar to it.
class QuestItem : public engine::Component {
public:
    static constexpr std::string_view kTemplate = "GUI/MapUI/QuestItem";

    static void Describe(engine::Schema<QuestItem>& schema);

    void SetData(std::shared_ptr<QuestInfo> info) { _info = std::move(info); }
    void ShowItem();
    void OnQuestClick();
    void Nav();

    engine::Ref<engine::Label> name, timer, rank, level;
    engine::Ref<engine::Picture> mainQuest;
    engine::Ref<engine::Object> player;
    engine::Ref<engine::Picture> questTypeTex;
    engine::Ref<engine::Picture> clockTex;
    std::shared_ptr<QuestInfo> _info;

private:
    void SetDepths();
};

/// The details of a battle step: rewards and enemies, and the way on to the team.
class QuestContentUI : public UIWindow {
public:
    static constexpr std::string_view kTemplate = "GUI/MapUI/QuestContentUI";

    static void Describe(engine::Schema<QuestContentUI>& schema);

    void RefreshData(const QuestInfo& quest);
    void EnterFight();
    void Hide();

    engine::Ref<engine::Label> questName, rank;
    engine::Ref<engine::Object> rewardGrid, enemyHeadGrid;
};

/// A quest of the world map's action panel.
class ActionItem : public engine::Component {
public:
    static constexpr std::string_view kTemplate = "GUI/MapUI/ActionItem";
    /// A row shows no more heads than this.
    static constexpr int kMostHeads = 4;

    static void Describe(engine::Schema<ActionItem>& schema);

    void SetData(std::shared_ptr<QuestInfo> info) { _qInfo = std::move(info); }
    void ShowItem();

    engine::Ref<engine::Label> _name, _level, _time;
    engine::Ref<engine::Object> enemyHeadGrid;
    engine::Ref<engine::Label> _rankNum;
    std::shared_ptr<QuestInfo> _qInfo;
};

/// One enemy's head.
class EnemyHead : public engine::Component {
public:
    static constexpr std::string_view kTemplate = "GUI/MapUI/EnemyHead";

    static void Describe(engine::Schema<EnemyHead>& schema);

    void ShowItem(int monsterId);

    engine::Ref<engine::Picture> LevelTex;
    engine::Ref<engine::Picture> headIcon;
};

}  // namespace torvi
