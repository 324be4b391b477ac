/*
 * Fills the rows and windows that present quests, and acts on clicks in them. A click on a
 * `QuestItem` either starts the quest's step, when the current site carries that quest, or walks
 * the avatar to the site that does, through `Role` and `PlayerRole`. A battle step opens
 * `QuestContentUI`, which leads on to `TeamUI`; a talk step reports itself done when the talk
 * ends. The rows read their quest from `_info` or `_qInfo`, which must be set before `ShowItem`.
 */
#include "world/quest_rows.h"

#include <fmt/format.h>

#include "controllers/map/map_msg_controller.h"
#include "controllers/role/role_msg_controller.h"
#include "data/tables/battle_tables.h"
#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/scene_graph.h"
#include "engine/scene/schema.h"
#include "engine/scene/template.h"
#include "engine/ui/grid.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "framework/windows/ui_system.h"
#include "story/windows/talk_ui.h"
#include "world/map_site_info.h"
#include "world/player_role.h"
#include "world/quest_texts.h"
#include "world/team_ui.h"

namespace torvi {
namespace {

constexpr std::string_view kTrigger = "触发任务=================================================";

// Other types give an empty path, upon which `ShowItem` leaves the row's picture as it is.
std::string_view TypeIcon(int type) {
    switch (type) {
        case static_cast<int>(QuestType::Main): return "Imgs/Map/SiteMap/zhuxian_icon";
        case static_cast<int>(QuestType::Branch): return "Imgs/Map/SiteMap/zhixian_icon";
        case static_cast<int>(QuestType::Cycle): return "Imgs/Map/SiteMap/zhouqi_icon";
        // World quests are numbered 101; 5 is kept for what may still be sent that way.
        case 5:
        case static_cast<int>(QuestType::World): return "Imgs/Map/SiteMap/shijie_icon";
        default: return "";
    }
}

engine::Ref<engine::Picture> OwnPicture(const engine::Object& row) {
    return row.Get<engine::Picture>();
}

// Gives all widgets below the object one depth, hidden ones too, so that they lie right when shown
// later. Widgets that need a depth of their own must be set afterwards.
void SetWidgetDepths(engine::Object& object, int depth) {
    for (const auto& widget : object.GetAllInChildren<engine::Widget>(engine::Search::IncludeInactive)) {
        widget->SetDepth(depth);
    }
}

/// Sends the walk to the point; the avatar goes when the server agrees.
void SendWalk(Role& avatar, const engine::Object& point) {
    // Planning comes first: it fills the planner's `pathIndexList`, which the call below sends.
    avatar.StartFind(avatar.Owner().Position(), point.Position());
    if (const auto planner = engine::FindComponent<PlayerRole>()) planner->SendWalk();
}

}  // namespace

void QuestItem::Describe(engine::Schema<QuestItem>& schema) {
    schema.Required("name", &QuestItem::name)
        .Required("timer", &QuestItem::timer)
        .Required("rank", &QuestItem::rank)
        .Required("level", &QuestItem::level)
        .Required("mainQuest", &QuestItem::mainQuest)
        .Optional("player", &QuestItem::player)
        .Required("questTypeTex", &QuestItem::questTypeTex)
        .Required("clockTex", &QuestItem::clockTex)
        .Operation("OnQuestClick", &QuestItem::OnQuestClick);
}

void QuestItem::ShowItem() {
    if (!_info) return;
    name->SetText(_info->questName);
    timer->SetText(_info->startTime);
    rank->SetText(std::to_string(_info->questRank));
    if (const std::string_view icon = TypeIcon(_info->questType); !icon.empty()) questTypeTex->LoadTexture(icon);
    if (_info->questType == static_cast<int>(QuestType::Reward)) Owner().SetActive(false);
    const bool main = _info->questType == static_cast<int>(QuestType::Main);
    // A main quest shows its own marker; the others show the clock and the start time in its
    // place.
    mainQuest->Owner().SetActive(main);
    clockTex->Owner().SetActive(!main);
    timer->Owner().SetActive(!main);
    SetDepths();
    if (_info->progress.stepType != kBattleStep) level->Owner().SetActive(false);
}

// Stacks the row on the one before it, whose picture must already have its final depth; rows are
// therefore to be shown in sibling order. The first row gets picture 1, widgets 2 and label 3, the
// second 3, 4 and 5.
void QuestItem::SetDepths() {
    const bool main = _info->questType == static_cast<int>(QuestType::Main);
    const engine::Ref<engine::Widget> marker = main ? engine::Ref<engine::Widget>(mainQuest) : clockTex;
    engine::Ref<engine::Widget> label = timer;
    // The text to be raised above the marker is the marker's first child in a main quest, if that
    // is a label; otherwise it is the timer.
    if (main && mainQuest->Owner().ChildCount() > 0) {
        if (const auto first = mainQuest->Owner().Child(0)->Get<engine::Label>()) label = first;
    }
    const int index = Owner().SiblingIndex();
    int base = 0;
    if (index > 0) {
        const auto previous = Owner().Parent()->Child(index - 1);
        const auto picture = OwnPicture(*previous);
        // A previous row without a picture counts as having depth 0.
        base = picture ? picture->Depth() + 1 : 1;
    }
    // The first row lies at depth 1, each later one two above the row before it.
    SetWidgetDepths(Owner(), base + 2);
    // These three follow the call above because it would overwrite them and put the label level
    // with its marker.
    if (const auto own = OwnPicture(Owner())) own->SetDepth(base + 1);
    marker->SetDepth(base + 2);
    label->SetDepth(base + 3);
}

void QuestItem::OnQuestClick() {
    MapMsgController& map = MapMsgController::Instance();
    const auto point = map.currentSitObj ? map.currentSitObj->Get<MapSiteInfo>() : nullptr;
    // The step can be started only at the site that carries this quest. In all other cases, also
    // when no site is current, the click becomes a walk.
    if (!point || !_info || !point->_info || point->_info->questID != _info->questID) return Nav();
    engine::LogInfo("{}", kTrigger);
    switch (_info->progress.stepType) {
        case kBattleStep:
            if (const auto details = UISystem::Instance().CreateWindow<QuestContentUI>(QuestContentUI::kTemplate)) {
                details->RefreshData(*_info);
            }
            break;
        case kTalkStep: {
            map.CreatTalkUI();
            const auto talk = UISystem::Instance().FindWindow<TalkUI>();
            if (!talk) break;
            // The talk is the whole step: once it is read, the step is done.
            const QuestInfo quest = *_info;
            talk->onQuestTalkFinished = [quest] {
                MapMsgController::Instance().CSDoQuest(0, quest.questID, quest.questType, quest.progress.stepId);
            };
            talk->InItTalkList(_info->progress.stepContent);
            break;
        }
        default: break;
    }
}

// Matches sites to the quest by id. The lookups go by object name, so renaming "NodeRoad" or
// "City/Player" in the scene turns the click into nothing.
void QuestItem::Nav() {
    const auto nodes = engine::FindObject("NodeRoad");
    if (!nodes || !_info) return;
    for (const auto& child : nodes->Children()) {
        const auto point = child->Get<MapSiteInfo>();
        if (!point || !point->_info || point->_info->questID != _info->questID) continue;
        const auto avatarObject = engine::FindObject("City/Player");
        const auto avatar = avatarObject ? avatarObject->Get<Role>() : nullptr;
        if (!avatar) continue;
        SendWalk(*avatar, *child);
    }
}

void QuestContentUI::Describe(engine::Schema<QuestContentUI>& schema) {
    schema.Extends<UIWindow>()
        .Required("questName", &QuestContentUI::questName)
        .Required("rank", &QuestContentUI::rank)
        .Required("rewardGrid", &QuestContentUI::rewardGrid)
        .Required("enemyHeadGrid", &QuestContentUI::enemyHeadGrid)
        .Operation("EnterFight", &QuestContentUI::EnterFight)
        .Operation("Hide", &QuestContentUI::Hide);
}

void QuestContentUI::RefreshData(const QuestInfo& quest) {
    // Both grids are emptied first, so that filling the window again does not add to the previous
    // quest's rewards and heads.
    rewardGrid->DestroyChildren();
    enemyHeadGrid->DestroyChildren();
    questName->SetText(quest.questName);
    rank->SetText(std::to_string(quest.questRank));
    FillQuestRewards(*rewardGrid, quest.questReward);
    for (const int monster : StepEnemies(quest.progress.stepContent)) {
        // A monster that the table lacks gets no head, rather than a blank one.
        if (!MonsterMgr::GetInfoById(monster)) continue;
        const auto head = engine::Spawn(EnemyHead::kTemplate, enemyHeadGrid);
        head->SetLocalScale(engine::Vec3(1));
        head->Get<EnemyHead>()->ShowItem(monster);
    }
    if (const auto grid = enemyHeadGrid->Get<engine::Grid>()) grid->SetEnabled(true);
}

// Starts no battle yet: it only swaps this window for the team window.
void QuestContentUI::EnterFight() {
    UISystem::Instance().CreateWindow(TeamUI::kTemplate);
    // Stays the last statement, since the window must not be used once it has been destroyed.
    UISystem::Instance().DestroyWindow(this);
}

void QuestContentUI::Hide() {
    UISystem::Instance().DestroyWindow(this);
}

void ActionItem::Describe(engine::Schema<ActionItem>& schema) {
    schema.Required("_name", &ActionItem::_name)
        .Required("_level", &ActionItem::_level)
        .Required("_time", &ActionItem::_time)
        .Required("enemyHeadGrid", &ActionItem::enemyHeadGrid)
        .Required("_rankNum", &ActionItem::_rankNum);
}

void ActionItem::ShowItem() {
    if (!_qInfo) return;
    _rankNum->SetText(std::to_string(_qInfo->questRank));
    _name->SetText(_qInfo->questName);
    // Only a cycle quest has a time to show; its label is left untouched here.
    if (_qInfo->questType != static_cast<int>(QuestType::Cycle)) _time->SetText("N/A");
    // Without battle data the level label and the heads stay as they are.
    if (_qInfo->progress.battleInfo.empty()) return;
    const BattleGroups groups = ParseBattleInfo(_qInfo->progress.battleInfo);
    if (groups.topLevel) _level->SetText(fmt::format("LV{}", *groups.topLevel));
    for (const int monster : groups.monsters) {
        if (!MonsterMgr::GetInfoById(monster)) continue;
        // Counts what hangs in the grid, so heads that were there before take up places too.
        // Unknown monsters have been skipped by now and use none.
        if (enemyHeadGrid->ChildCount() >= kMostHeads) break;
        const auto head = engine::Spawn(EnemyHead::kTemplate, enemyHeadGrid);
        head->SetLocalScale(engine::Vec3(0.8f));
        head->Get<EnemyHead>()->ShowItem(monster);
    }
    if (const auto grid = enemyHeadGrid->Get<engine::Grid>()) grid->SetEnabled(true);
}

void EnemyHead::Describe(engine::Schema<EnemyHead>& schema) {
    schema.Optional("LevelTex", &EnemyHead::LevelTex).Required("headIcon", &EnemyHead::headIcon);
}

// The file name is built from the id: monster 12 loads "Imgs/SquareHead/SquareHead_12". A picture
// that fails to load is only logged, and the head stays in its grid.
void EnemyHead::ShowItem(int monsterId) {
    if (!headIcon->LoadTexture(fmt::format("Imgs/SquareHead/SquareHead_{}", monsterId))) {
        engine::LogInfo("找不到怪物：{}", monsterId);
    }
}

}  // namespace torvi
