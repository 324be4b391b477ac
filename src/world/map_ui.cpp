/*
 * Runs the world map window, its district markers and rows, and the box that confirms entering a
 * district. Opening the map hides the hub window and fills the markers from the district table and
 * the states held by the map controller. A pointer release over a marker stores the selection both
 * in the window and in MapMsgController, then opens the action panel with that district's quests
 * and their countdowns. EnterSite closes the box and the hub and stops the row countdowns before
 * it loads the scene. The row timers live in a shared list, not in the window.
 */
#include "world/map_ui.h"

#include <fmt/format.h>

#include "controllers/map/map_msg_controller.h"
#include "controllers/role/role_msg_controller.h"
#include "engine/animation/pose_tweens.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/shared.h"
#include "engine/core/text.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_graph.h"
#include "engine/scene/scenes.h"
#include "engine/scene/schema.h"
#include "engine/scene/template.h"
#include "engine/ui/grid.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "engine/ui/scroll_bar.h"
#include "engine/ui/widget.h"
#include "framework/scene_system.h"
#include "framework/timers/timer.h"
#include "framework/timers/timer_manager.h"
#include "framework/windows/pop_tips.h"
#include "framework/windows/ui_system.h"
#include "screens/features/main_ui.h"
#include "world/countdown.h"
#include "world/quest_rows.h"
#include "world/quest_ui.h"
#include "world/screen_camera.h"

namespace torvi {
namespace {

// District ids run without gaps, and MarkerName and DetectionRay count through them; both ends are
// included.
constexpr int kFirstDistrict = 101, kLastDistrict = 106;
constexpr int kClosedDistrict = 102;
/// How long a locked district waits before the map is asked for again.
constexpr int kLockSeconds = 30;
constexpr float kScrollBarDelay = 1;
constexpr std::string_view kMainTemplate = "GUI/MainUI/MainUI";
constexpr std::string_view kInsideClock = "Imgs/Map/SiteIcon/daojishi_icon";
constexpr std::string_view kLockedClock = "Imgs/Map/SiteIcon/suoding_icon";

// Wraps the list in a type of its own, so that engine::Shared can hold one for all MapUI
// instances.
struct RowTimers {
    std::vector<std::shared_ptr<Timer>> timers;
};

// Where the background slides to when the panel opens. Districts without a case move it to the
// origin.
engine::Vec3 PanelTarget(int district) {
    switch (district) {
        case 101: return {227, -583, 0};
        case 102: return {227, -100, 0};
        default: return {0, 0, 0};
    }
}

// Empty both when there is no stay and when its district id is not a number. Callers that must
// tell the two apart also test playerStateInfo.
std::optional<int> StayDistrict() {
    const auto& stay = RoleMsgController::Instance().playerStateInfo;
    return stay ? engine::TryParseInt(stay->DistrictID) : std::nullopt;
}

// Compares text, not a number: "00" or an empty condition counts as locked here.
bool IsOpenCondition(const DistrictInfo& info) {
    return info.unlockedCondition == "0";
}

void SetShown(const engine::Ref<engine::Picture>& picture, bool shown) {
    if (picture) picture->Owner().SetActive(shown);
}

void CloseHub() {
    if (const auto hub = UISystem::Instance().FindWindow<MainUI>()) UISystem::Instance().DestroyWindow(hub);
}

// Finds the box by its object name, so it also works for EnterSite, which may run with no box on
// screen; then nothing happens.
void CloseEnterBox() {
    if (const auto box = engine::FindObject("EnterSiteMsgBox")) {
        if (const auto component = box->Get<EnterSiteMsgBox>()) UISystem::Instance().DestroyMessageBox(component);
    }
}

/// Loads a district's scene; a name that names none is refused, and the windows stay.
bool LoadDistrict(const std::string& name) {
    // A refusal also takes down the loading box, which would otherwise stay over a map that is not
    // going away.
    if (!MapUI::IsDistrictScene(name)) {
        engine::LogWarning("there is no district scene \"{}\"", name);
        UISystem::Instance().DestroyLoadingBox();
        return false;
    }
    SceneSystem::Instance()->LoadScene(name, engine::SceneMode::Single, [] {});
    return true;
}

}  // namespace

void MapUI::Describe(engine::Schema<MapUI>& schema) {
    schema.Extends<UIWindow>()
        .Required("backGround", &MapUI::backGround)
        .Required("siteScrollBar", &MapUI::siteScrollBar)
        .Required("SiteName", &MapUI::SiteName)
        .Required("siteActionPanel", &MapUI::siteActionPanel)
        .Required("siteActionGrid", &MapUI::siteActionGrid)
        .Required("enterCondiction", &MapUI::enterCondiction)
        .Required("enterLabel", &MapUI::enterLabel)
        .Operation("HideSiteActionPanel", &MapUI::HideSiteActionPanel)
        .Operation("OnEnterSiteClick", &MapUI::OnEnterSiteClick)
        .Operation("HideUI", &MapUI::HideUI)
        .Operation("ShowQuestUI", &MapUI::ShowQuestUI)
        .Operation("Text", &MapUI::Text);
}

std::vector<std::shared_ptr<Timer>>& MapUI::timerList() {
    return engine::Shared<RowTimers>().timers;
}

// For example, 101 gives "Site1" and 106 gives "Site6", while 100 and 107 give an empty name.
std::string MapUI::MarkerName(int districtId) {
    if (districtId < kFirstDistrict || districtId > kLastDistrict) return "";
    return fmt::format("Site{}", districtId - kFirstDistrict + 1);
}

// The number is printed back and compared, so another spelling such as "0101" is refused even if
// it parses as 101: the scene is looked up by the exact text.
bool MapUI::IsDistrictScene(std::string_view name) {
    const auto id = engine::TryParseInt(name);
    return id && std::to_string(*id) == name && MapMgr::GetInfoById(*id) &&
           engine::Shared<engine::Scenes>().Exists(name);
}

void MapUI::OnFirstFrame() {
    // The hub is hidden rather than destroyed, so that HideUI can show it again.
    if (const auto hub = UISystem::Instance().FindWindow<MainUI>()) hub->Owner().SetActive(false);
    RefreshSiteInfo();
}

void MapUI::RefreshSiteInfo() {
    const MapMsgController& map = MapMsgController::Instance();
    for (const auto& [id, info] : MapMgr::_infos()) {
        const std::string marker = MarkerName(id);
        const auto object = marker.empty() ? nullptr : backGround->Find(marker);
        // Markers must be direct children of the background; an object of the same name deeper
        // down is passed over.
        if (!object || object->Parent() != backGround) continue;
        const auto site = object->Get<SiteMoudle>();
        if (!site) continue;
        site->SetData(info);
        // A district without a state in the controller keeps the one its marker already had. The
        // two SetData overloads are told apart by the pointer type.
        if (const auto state = map.siteDataList.ValueOr(id)) site->SetData(state);
        site->ShowItem();
    }
}

void MapUI::DetectionRay() {
    const engine::Pointer& pointer = engine::Shared<engine::Input>().PrimaryPointer();
    // Acts on the release, not the press. Taps are ignored while the panel is open and in the
    // frame that closed it, because isOpenAction is already false by then.
    if (!pointer.wentUp || isOpenAction || closedInFrame_ == engine::Time().Frame()) return;
    const auto camera = ScreenCamera();
    if (!camera) return;
    const engine::Vec3 point = camera->ScreenToWorld(engine::Vec3(pointer.position, 0));
    for (int district = kFirstDistrict; district <= kLastDistrict; ++district) {
        const auto marker = backGround->Find(MarkerName(district));
        if (!marker || !marker->IsActive()) continue;
        const engine::Bounds bounds = engine::WorldWidgetBounds(*marker);
        // The test is flat: depth is ignored, and a point exactly on an edge counts as inside.
        if (point.x < bounds.min.x || point.x > bounds.max.x || point.y < bounds.min.y || point.y > bounds.max.y) {
            continue;
        }
        // Only the first two districts take taps.
        if (marker->Name() == "Site1" || marker->Name() == "Site2") {
            if (const auto site = marker->Get<SiteMoudle>()) site->OnSelect();
        }
        // The first active marker under the pointer ends the search even if it takes no taps.
        // Where markers overlap, the lowest district id wins.
        return;
    }
}

// Null when nothing is selected, when the selected object has no SiteMoudle, or when that marker
// has no district yet.
std::shared_ptr<const DistrictInfo> MapUI::SelectedDistrict() const {
    const auto site = currentSelectSite ? currentSelectSite->Get<SiteMoudle>() : nullptr;
    return site ? site->_info : nullptr;
}

// Callers set both the selected marker and the controller's currentSiteId first: the slide target
// is taken from the id, the quest list from the marker.
void MapUI::ShowSiteActionPanel() {
    engine::LogInfo("显示事件UI");
    isOpenAction = true;
    if (const auto scale = backGround->Get<engine::TweenScale>()) scale->PlayForward();
    if (const auto move = backGround->Get<engine::TweenPosition>()) {
        // The target must be in place before the tween starts; HideSiteActionPanel later plays the
        // same tween backwards.
        move->to = PanelTarget(MapMsgController::Instance().currentSiteId);
        move->PlayForward();
    }
    siteActionPanel->SetActive(true);
    RefreshActionData();
    After(kScrollBarDelay, {this, &MapUI::ShowScrollBar});
}

// Rebuilds the list from scratch. It runs when the panel opens and again when a row's countdown
// ends, and does nothing once the selection is cleared.
void MapUI::RefreshActionData() {
    engine::LogInfo("事件界面刷新");
    const auto district = SelectedDistrict();
    if (!district) return;
    SiteName->SetText(district->name);
    const auto stay = StayDistrict();
    const bool hasStay = static_cast<bool>(RoleMsgController::Instance().playerStateInfo);
    // An empty optional equals no id, so a stay whose district cannot be read does not count as
    // being here.
    if (hasStay && stay == district->id) {
        enterCondiction->Owner().SetActive(false);
        enterLabel->Owner().SetActive(true);
    } else if (!hasStay) {
        enterCondiction->Owner().SetActive(true);
        enterLabel->Owner().SetActive(false);
    }
    siteActionGrid->DestroyChildren();

    MapMsgController& map = MapMsgController::Instance();
    const std::int64_t now = NowStamp();
    for (const int id : map.questDic.Keys()) {
        const std::shared_ptr<QuestInfo> quest = map.questDic.At(id);
        // Reward quests are not listed in this panel; other kinds appear if their progress lies in
        // the selected district.
        if (quest->questType == static_cast<int>(QuestType::Reward) || quest->progress.districtID != district->id) {
            continue;
        }
        std::int64_t left = 0;
        if (quest->questType == static_cast<int>(QuestType::Cycle)) {
            const auto start = engine::TryParseInt64(quest->startTime);
            const auto duration = engine::TryParseInt64(quest->questDuration);
            if (!start || !duration) {
                engine::LogWarning("the cycle quest {} has times that cannot be read; it is left out", id);
                continue;
            }
            // A quest that starts this second has all its time left.
            const std::int64_t elapsed = std::max<std::int64_t>(now - *start / 1000000000, 0);
            // The start stamp is divided by 1000000000 to match the seconds of now. With a start
            // of 1700000000000000000, now at 1700000090 and a duration of 300, elapsed is 90 and
            // left is 210. A start in the future counts as 0 elapsed, so left never exceeds the
            // duration.
            left = *duration - elapsed;
            if (left <= 0) {
                // Only this one has run out: the others are still listed.
                map.questDic.Remove(id);
                continue;
            }
        }
        const auto row = engine::Spawn(ActionItem::kTemplate, siteActionGrid);
        row->SetLocalScale(engine::Vec3(1));
        const auto item = row->Get<ActionItem>();
        item->SetData(quest);
        item->ShowItem();
        if (quest->questType == static_cast<int>(QuestType::Cycle)) {
            // Just cycle quests have a time left; for the others left is still 0 and no countdown
            // is started.
            ShowDownTime(Low32(left), &item->_time->Owner(), quest);
        }
    }
    // Enabled after the loop, when the new rows are all in the grid.
    if (const auto grid = siteActionGrid->Get<engine::Grid>()) grid->SetEnabled(true);
}

// The end callback looks the window up again instead of capturing this, so a countdown that
// outlives the window ends without touching it.
void MapUI::ShowDownTime(int seconds, engine::Ref<engine::Object> label, std::shared_ptr<QuestInfo> quest) {
    CountQuestDown(seconds, label, std::move(quest), timerList(), [] {
        if (const auto window = UISystem::Instance().FindWindow<MapUI>()) window->RefreshActionData();
    });
}

void MapUI::ShowScrollBar() {
    siteScrollBar->Owner().SetActive(true);
}

void MapUI::StopRowCountdowns() {
    engine::LogInfo("清空计时器");
    // The shared list is emptied before the timers are deleted, so it never holds a deleted one,
    // and a second call finds nothing to do.
    for (const auto& timer : std::exchange(timerList(), {})) TimerController::Instance().DeleteTimer(*timer);
}

void MapUI::HideSiteActionPanel() {
    if (const auto scale = backGround->Get<engine::TweenScale>()) scale->PlayReverse();
    if (const auto move = backGround->Get<engine::TweenPosition>()) move->PlayReverse();
    isOpenAction = false;
    closedInFrame_ = engine::Time().Frame();
    StopRowCountdowns();
    // With no selection SelectedDistrict returns null, so a late RefreshActionData leaves the
    // closed panel alone.
    currentSelectSite = nullptr;
    siteActionPanel->SetActive(false);
}

// Without a stay the player is asked first; a player already staying in the selected district goes
// straight in.
void MapUI::OnEnterSiteClick() {
    const auto district = SelectedDistrict();
    if (!RoleMsgController::Instance().playerStateInfo) {
        UISystem::Instance().CreateMessageBox(kEnterBox);
    } else if (district && StayDistrict() == district->id) {
        EnterSite();
    }
}

void MapUI::EnterSite() {
    const auto district = SelectedDistrict();
    // A condition that is not a number parses to an empty optional, which differs from 0, so the
    // district is treated as locked.
    if (!district || engine::TryParseInt(district->unlockedCondition) != 0) return;
    engine::LogInfo("前往{}区域", district->id);
    CloseEnterBox();
    CloseHub();
    StopRowCountdowns();
    LoadDistrict(std::to_string(district->id));
}

void MapUI::HideUI() {
    UISystem& ui = UISystem::Instance();
    // Nothing of this window is used after this call; the rest works through the UI system alone.
    ui.DestroyWindow(this);
    if (const auto hub = ui.FindWindow<MainUI>()) {
        hub->Owner().SetActive(true);
    } else {
        // Reached when the hub is gone, as after EnterSiteMsgBox::Hide, which opens the map and
        // destroys the hub.
        ui.CreateWindow(kMainTemplate);
        ui.DestroyLoadingBox();
    }
}

void MapUI::ShowQuestUI() {
    UISystem::Instance().CreateWindow(QuestUI::kTemplate);
}

void MapUI::Text() {
    engine::LogInfo("测试成功");
}

void SiteMoudle::Describe(engine::Schema<SiteMoudle>& schema) {
    schema.Required("nameLabel", &SiteMoudle::nameLabel)
        .Required("lockIcon", &SiteMoudle::lockIcon)
        .Required("rolePos", &SiteMoudle::rolePos)
        .Required("timeDown", &SiteMoudle::timeDown)
        .Required("timeDownLabel", &SiteMoudle::timeDownLabel)
        .Required("clockIcon", &SiteMoudle::clockIcon)
        .Required("lockTex", &SiteMoudle::lockTex)
        .Required("playerPosTex", &SiteMoudle::playerPosTex);
}

void SiteMoudle::StopCountdown() {
    // The member is cleared before the cancel, so calling this again, for instance from OnDestroy,
    // does nothing.
    if (const auto timer = std::exchange(countdown_, nullptr)) TimerManager::CancelDownTime(*timer);
}

void SiteMoudle::ShowCountdown(int seconds, bool asksForTheMap) {
    // Stops the previous timer first; otherwise two would write to the same label.
    StopCountdown();
    engine::Callback<> atEnd;
    // The callback captures nothing of the marker. Asking for the map again is how a lock that has
    // run out gets a fresh state.
    if (asksForTheMap) atEnd = [] { MapMsgController::Instance().CSEnterMap(); };
    // A time already past counts as none left.
    countdown_ = TimerManager::CreateDownTime_Second(std::max(seconds, 0), timeDownLabel, atEnd, true);
}

void SiteMoudle::ShowItem() {
    if (!_info) return;
    nameLabel->SetText(_info->name);
    // The table's lock outranks any state from the controller: the marker shows as locked and a
    // running countdown is stopped.
    if (!IsOpenCondition(*_info)) {
        StopCountdown();
        SetShown(lockIcon, true);
        SetShown(lockTex, true);
        SetShown(playerPosTex, false);
        rolePos->SetActive(false);
        timeDown->SetActive(false);
        return;
    }
    SetShown(lockIcon, false);
    // Open in the table but with no state yet: the lock icon goes and the other parts stay as they
    // were.
    if (!_siteinfo) return;
    switch (_siteinfo->districtStatus) {
        case SiteData::kEntered:
            SetShown(lockTex, false);
            SetShown(playerPosTex, true);
            rolePos->SetActive(true);
            timeDown->SetActive(true);
            ShowCountdown(RoleMsgController::Instance().remainTime(), false);
            clockIcon->LoadTexture(kInsideClock);
            break;
        case SiteData::kOpen:
            StopCountdown();
            SetShown(lockTex, false);
            SetShown(playerPosTex, false);
            rolePos->SetActive(false);
            timeDown->SetActive(false);
            break;
        case SiteData::kLocked: {
            SetShown(lockTex, false);
            SetShown(playerPosTex, false);
            rolePos->SetActive(false);
            timeDown->SetActive(true);
            // Adds in 64 bits and narrows afterwards, so the sum cannot overflow. With a lock time
            // of 1000 and now at 1010, 20 seconds are left; at 1045 the result is -15, which
            // ShowCountdown raises to 0.
            const std::int32_t left =
                Low32(std::int64_t{Low32(_siteinfo->lockedDistrictTime)} + kLockSeconds - Low32(NowStamp()));
            ShowCountdown(left, true);
            clockIcon->LoadTexture(kLockedClock);
            break;
        }
        // An unknown status leaves the marker, and any countdown on it, unchanged.
        default: break;
    }
}

void SiteMoudle::OnSelect() {
    if (!_info || !IsOpenCondition(*_info)) return;
    const auto window = UISystem::Instance().FindWindow<MapUI>();
    if (!window) return;
    // Marker and id are both set before the panel opens, because ShowSiteActionPanel reads both.
    window->SetCurSelectSize(&Owner());
    MapMsgController::Instance().SetSitId(_info->id);
    window->ShowSiteActionPanel();
}

void SiteItem::Describe(engine::Schema<SiteItem>& schema) {
    schema.Required("name", &SiteItem::name)
        .Optional("texture", &SiteItem::texture)
        .Required("rolePos", &SiteItem::rolePos)
        .Operation("OnClick", &SiteItem::OnClick);
}

void SiteItem::ShowItem() {
    texture = Get<engine::Picture>();
    if (!_info) return;
    name->SetText(_info->name);
    const bool open = IsOpenCondition(*_info);
    // OnClick does not test the lock itself; a locked row is kept from clicks by its disabled
    // touch area.
    if (const auto collider = Get<engine::TouchArea>()) collider->SetEnabled(open);
    if (texture) texture->LoadTexture(open ? "Imgs/Map/yijiesuo_icon" : "Imgs/Map/weijiesuo");
    if (StayDistrict() == _info->id) rolePos->SetActive(true);
}

void SiteItem::OnClick() {
    const auto window = UISystem::Instance().FindWindow<MapUI>();
    if (!window || !_info) return;
    window->SetCurSelectSize(&Owner());
    MapMsgController::Instance().SetSitId(_info->id);
    window->ShowSiteActionPanel();
    ShowSelect();
}

void SiteItem::ShowSelect() {
    const auto parent = Owner().Parent();
    if (parent && parent->ChildCount() > 0) {
        // Resets just the row that carries the selected picture, so locked rows keep theirs. This
        // row may be reset too, which is why its own picture is loaded after the loop.
        for (const auto& sibling : parent->Children()) {
            const auto picture = sibling->Get<engine::Picture>();
            if (picture && picture->TextureName() == "yixuanzhong_icon") picture->LoadTexture("Imgs/Map/yijiesuo_icon");
        }
    }
    if (texture) texture->LoadTexture("Imgs/Map/yixuanzhong_icon");
}

void SiteItem::HideSelect() {
    if (texture) texture->LoadTexture("Imgs/Map/yijiesuo_icon");
}

void EnterSiteMsgBox::Describe(engine::Schema<EnterSiteMsgBox>& schema) {
    schema.Extends<UIMessageBox>()
        .Required("content", &EnterSiteMsgBox::content)
        .Operation("EnterSiteSure", &EnterSiteMsgBox::EnterSiteSure)
        .Operation("Hide", &EnterSiteMsgBox::Hide);
}

void EnterSiteMsgBox::OnFirstFrame() {
    const auto stay = StayDistrict();
    // Non-null only if stay holds a value, so the code below may dereference stay once stayInfo
    // has been checked.
    const auto stayInfo = stay ? MapMgr::GetInfoById(*stay) : nullptr;
    // Without the map window the box was opened from elsewhere, and the question is about
    // returning to the current district.
    if (!UISystem::Instance().FindWindow<MapUI>()) {
        if (stayInfo) content->SetText(fmt::format("是否返回当前所在的{}区域？", stayInfo->name));
        return;
    }
    const int selected = MapMsgController::Instance().currentSiteId;
    const auto selectedInfo = MapMgr::GetInfoById(selected);
    if (!RoleMsgController::Instance().playerStateInfo) {
        if (selectedInfo) content->SetText(fmt::format("是否进入{}区域？", selectedInfo->name));
    } else if (stayInfo && *stay != selected && selectedInfo) {
        content->SetText(fmt::format("是否退出{}区域进入{}区域？", stayInfo->name, selectedInfo->name));
    }
}

void EnterSiteMsgBox::EnterSiteSure() {
    const auto window = UISystem::Instance().FindWindow<MapUI>();
    if (!window) return ReturnSite();
    const auto marker = window->currentSelectSite;
    const auto site = marker ? marker->Get<SiteMoudle>() : nullptr;
    if (!site || !site->_info) return;
    if (site->_info->id == kClosedDistrict) {
        PopTips::ShowPopTips("暂未开放！");
        return Hide();
    }
    MapMsgController& map = MapMsgController::Instance();
    const auto stay = StayDistrict();
    // A stay in the selected district, or in one that cannot be read or is not in the table,
    // enters directly. No stay, or a stay in another known district, goes through CSEnterDistrict:
    // staying in 103 with 101 selected takes that path.
    if (RoleMsgController::Instance().playerStateInfo &&
        (!stay || !MapMgr::GetInfoById(*stay) || *stay == map.currentSiteId)) {
        return window->EnterSite();
    }
    map.CSEnterDistrict(site->_info->id, site->_info->worldMap);
}

void EnterSiteMsgBox::ReturnSite() {
    const auto& stay = RoleMsgController::Instance().playerStateInfo;
    if (!stay) return;
    // Checked before anything is closed, so on failure the box and the hub stay.
    if (!MapUI::IsDistrictScene(stay->DistrictID)) {
        engine::LogWarning("the stay's district \"{}\" has no scene", stay->DistrictID);
        return;
    }
    // Copied because stay refers to the controller's own record, which may change while the
    // windows are closed.
    const std::string scene = stay->DistrictID;
    CloseEnterBox();
    CloseHub();
    LoadDistrict(scene);
}

void EnterSiteMsgBox::Hide() {
    UISystem& ui = UISystem::Instance();
    if (!ui.FindWindow<MapUI>()) {
        if (const auto hub = ui.FindWindow<MainUI>()) {
            // Dismissing the box over the hub leads to the map, which replaces the hub. If the map
            // is already open, just the box closes.
            ui.CreateWindow(MapUI::kTemplate);
            ui.DestroyWindow(hub);
        }
    }
    ui.DestroyMessageBox(this);
}

}  // namespace torvi
