/*
 * Shows the quests of a district at its points and reports those that the player walks into.
 * SiteMsgUI::Refresh deals the quests of the store out to the points, and each point shows a model
 * in the scene and a title in the window. The pairs are kept in pointInfo, from which OnLateFrame
 * moves every title to its model in each frame. SitePointMoudle reads the quest from its parent
 * point when the player enters, so it depends on what Refresh left there.
 */
#include "world/map_site_info.h"

#include <fmt/format.h>

#include "controllers/map/map_msg_controller.h"
#include "engine/core/log.h"
#include "engine/core/shared.h"
#include "engine/core/text.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_graph.h"
#include "engine/scene/schema.h"
#include "engine/scene/template.h"
#include "engine/ui/label.h"
#include "framework/timers/timer.h"
#include "framework/windows/ui_system.h"
#include "world/countdown.h"
#include "world/quest_rows.h"
#include "world/screen_camera.h"
#include "world/site_map_ui.h"

namespace torvi {
namespace {

constexpr std::string_view kPlayer = "Player";
constexpr engine::Vec3 kTitleOffset{0.3f, 0.25f, 0};
constexpr float kModelScale = 10;

// A type of its own gives this list its own place in engine::Shared, apart from other lists of
// timers.
struct TitleTimers {
    std::vector<std::shared_ptr<Timer>> timers;
};

std::string_view ModelFor(int questType) {
    // Every type other than Reward gets the normal model.
    return questType == static_cast<int>(QuestType::Reward) ? MapSiteInfo::kRewardModel : MapSiteInfo::kNormalModel;
}

/// The seconds that a cycle quest has left; none for times that cannot be read.
std::optional<int> CycleSecondsLeft(const QuestInfo& quest) {
    const auto duration = engine::TryParseInt64(quest.questDuration);
    const auto start = engine::TryParseInt64(quest.startTime);
    if (!duration || !start) {
        engine::LogWarning("the quest {} has the times \"{}\" and \"{}\", which cannot be read", quest.questID,
                           quest.questDuration, quest.startTime);
        return std::nullopt;
    }
    // The start is divided down to seconds before the sum. With a duration of 600, a start at
    // second 1000 and the clock at 1500, 100 are left; at 1700 it is -100, which the caller raises
    // to 0.
    return Low32(std::int64_t{Low32(*duration)} + Low32(*start / 1000000000) - Low32(NowStamp()));
}

}  // namespace

void MapSiteInfo::Describe(engine::Schema<MapSiteInfo>& schema) {
    schema.Optional("siteInfoUIPrefab", &MapSiteInfo::siteInfoUIPrefab)
        .Optional("siteShowPrefab", &MapSiteInfo::siteShowPrefab)
        .Required("siteId", &MapSiteInfo::siteId);
}

std::vector<std::shared_ptr<Timer>>& MapSiteInfo::timerList() {
    // All points share one list. It does not go with a point or a window, as CountQuestDown needs,
    // whose timers keep a reference to it.
    return engine::Shared<TitleTimers>().timers;
}

void MapSiteInfo::HideModel() {
    _info = nullptr;
    if (const auto model = Owner().Find(kModelName)) model->SetActive(false);
}

std::optional<std::pair<engine::Ref<engine::Object>, engine::Ref<engine::Object>>> MapSiteInfo::ShowItem(
    engine::Object& titleParent) {
    // The model is looked up by name and used again in later refreshes, whereas the title is made
    // anew in each call. The caller has to remove the old titles first, as Refresh does.
    engine::Ref<engine::Object> model = Owner().Find(kModelName);
    if (!_info) {
        if (model) model->SetActive(false);
        return std::nullopt;
    }
    const std::string_view kind = ModelFor(_info->questType);
    // A quest of another type may need the other model. The old one is destroyed at once, since
    // its successor takes the same name and a lookup must not find both.
    if (model && modelKind_ != kind) {
        model->DestroyNow();
        model = nullptr;
    }
    if (!model) {
        model = engine::Spawn(kind, &Owner());
        model->SetName(std::string(kModelName));
        model->SetLocalScale(engine::Vec3(kModelScale));
        model->SetLocalPosition(engine::Vec3(0));
        modelKind_ = kind;
    } else {
        model->SetActive(true);
    }

    const auto title = engine::Spawn(QuestItem::kTemplate, &titleParent);
    title->SetName("title");
    title->SetLocalScale(engine::Vec3(1));
    title->SetLocalPosition(engine::Vec3(0));
    const auto row = title->Get<QuestItem>();
    row->SetData(_info);
    row->ShowItem();
    if (_info->questType == static_cast<int>(QuestType::Cycle)) {
        // With unreadable times no countdown starts, and the label keeps what the row put there.
        if (const auto left = CycleSecondsLeft(*_info)) {
            // One that has already run out ends on its first tick.
            ShowDownTime(std::max(*left, 0), &row->timer->Owner(), _info);
        }
    } else {
        row->timer->SetText("N/A");
    }
    return std::pair{model, title};
}

void MapSiteInfo::ShowDownTime(int seconds, engine::Ref<engine::Object> label, std::shared_ptr<QuestInfo> quest) {
    if (label) {
        const Countdown start = Countdown::Of(seconds);
        // Written at once, because the timer sets the text only from its first tick on.
        label->Get<engine::Label>()->SetText(fmt::format("{}:{}:{}", start.hour, start.minute, start.second));
    }
    // The callback is a plain function pointer and can capture nothing. It looks the window up
    // when it runs, as the district may have been closed by then.
    CountQuestDown(seconds, label, std::move(quest), timerList(), [] {
        if (const auto district = UISystem::Instance().FindWindow<SiteMapUI>()) district->RefreshUIData();
    });
}

void MapSiteInfo::RefreshData() {
    if (!_info) return;
    // Takes the store's present entry for the same quest; if the quest has left the store, the old
    // data stay.
    if (const auto held = MapMsgController::Instance().questDic.ValueOr(_info->questID)) _info = held;
}

void SitePointMoudle::OnTriggerEnter(const engine::Ref<engine::Collider>& other) {
    if (!other || other->Owner().Name() != kPlayer) return;
    engine::LogInfo("触发任务=================================================");
    const auto pointObject = Owner().Parent();
    const auto point = pointObject ? pointObject->Get<MapSiteInfo>() : nullptr;
    if (!point) return;
    MapMsgController& map = MapMsgController::Instance();
    // Set before the quest is checked, so a point without a quest also becomes the current one.
    map.SetCurrentSiteObj(pointObject);
    const std::shared_ptr<QuestInfo> quest = point->_info;
    if (!quest) {
        engine::LogWarning("the quest point {} has no quest", point->siteId);
        return;
    }
    // Other kinds of step are not reported by walking in.
    if (quest->progress.stepType != kWalkInStep) return;
    map.CSDoQuest(0, quest->questID, quest->questType, quest->progress.stepId);
    // Turns off this trigger object, not the point above it, so that the same reward is not
    // reported again on the next entry.
    if (quest->questType == static_cast<int>(QuestType::Reward)) Owner().SetActive(false);
}

void SitePointMoudle::OnTriggerExit(const engine::Ref<engine::Collider>& other) {
    if (!other || other->Owner().Name() != kPlayer) return;
    engine::LogInfo("离开任务点=================================================");
    MapMsgController::Instance().SetCurrentSiteObj(nullptr);
}

void SiteMsgUI::OnFirstFrame() {
    if (const auto cameraObject = engine::FindObject("m_CityCamera")) _camera = cameraObject->Get<engine::Camera>();
    sitePosList.clear();
    // The points are collected once, here; Refresh works on this list, and without "NodeRoad" it
    // stays empty and no quest is shown.
    if (const auto nodes = engine::FindObject("NodeRoad")) sitePosList = nodes->Children();
    Refresh();
}

void SiteMsgUI::Refresh() {
    engine::LogInfo("刷新区域事件点");
    // Clearing is a pass of its own, because the quests are then added with push_back and old
    // entries must not remain beside them.
    for (const auto& pointObject : sitePosList) {
        const auto point = pointObject ? pointObject->Get<MapSiteInfo>() : nullptr;
        if (!point) continue;
        point->ClearData();
        if (point->siteShowPrefab) point->siteShowPrefab->SetActive(false);
    }
    // The titles are children of this object, and pointInfo refers to them, so both are emptied
    // together.
    Owner().DestroyChildren();
    pointInfo.clear();
    for (const auto& [id, quest] : MapMsgController::Instance().questDic) {
        for (const auto& pointObject : sitePosList) {
            const auto point = pointObject ? pointObject->Get<MapSiteInfo>() : nullptr;
            // Several quests may start at one point and are gathered in its list; a quest whose
            // start matches no siteId is not shown.
            if (point && point->siteId == quest->progress.districtStartPoint) point->questList.push_back(quest);
        }
    }
    for (const auto& pointObject : sitePosList) {
        const auto point = pointObject ? pointObject->Get<MapSiteInfo>() : nullptr;
        if (!point) continue;
        if (point->questList.empty()) {
            // Its quests are gone: walking in must not report them again.
            point->HideModel();
            continue;
        }
        point->SetCurrentData();
        if (const auto shown = point->ShowItem(Owner())) pointInfo.push_back(*shown);
    }
    UISystem::Instance().DestroyLoadingBox();
}

void SiteMsgUI::OnLateFrame() {
    const auto main = ScreenCamera();
    if (!_camera || !main) return;
    for (const auto& [model, title] : pointInfo) {
        // Either can vanish between two refreshes, for instance when a countdown ends and takes
        // its row away.
        if (!model || !title) continue;
        // The model is seen by the city camera and the title by another one. The screen position
        // links the two: world to screen through the first, then screen to world through the
        // second, with the depth set to 0.
        const engine::Vec3 screen = _camera->WorldToScreen(model->Position());
        const engine::Vec3 world = main->ScreenToWorld(engine::Vec3(screen.x, screen.y, 0));
        // Detached while it is placed, so that the parent's own position and scale play no part;
        // the way back keeps the world pose just set.
        title->SetParent(nullptr, engine::Keep::WorldPose);
        title->SetPosition(world + kTitleOffset);
        KeepOnScreen(*title, *main, engine::Vec2(screen));
        title->SetParent(&Owner(), engine::Keep::WorldPose);
    }
}

}  // namespace torvi
