/*
 * Runs the window of a timed stay in a district and the two boxes that end the stay. On its first
 * frame the window fills its labels and starts a one-second countdown, which opens
 * BackofTimeMsgBox when the time is up. That box sends the exit, clears the player's state and
 * loads the hub scene itself, whereas SureBackMsgBox, opened by the player, only sends the exit
 * and closes. The get-out flag on MapMsgController is raised when the time-out box is requested
 * and lowered when that box is used or destroyed.
 */
#include "world/site_map_ui.h"

#include "controllers/map/map_msg_controller.h"
#include "controllers/role/role_msg_controller.h"
#include "engine/core/log.h"
#include "engine/core/shared.h"
#include "engine/core/text.h"
#include "engine/scene/scene_graph.h"
#include "engine/scene/schema.h"
#include "engine/ui/label.h"
#include "engine/ui/panel.h"
#include "engine/ui/picture.h"
#include "engine/ui/ui_root.h"
#include "framework/scene_system.h"
#include "framework/timers/timer.h"
#include "framework/windows/ui_system.h"
#include "world/countdown.h"
#include "world/map_site_info.h"
#include "world/map_ui.h"
#include "world/quest_ui.h"

namespace torvi {
namespace {

constexpr std::string_view kHubScene = "Main";
constexpr int kTimeOutBlurDepth = 7;

// The list behind SiteMapUI::timerList. It is reached through engine::Shared, so it does not
// belong to a single window; ShowDownTime adds to it and StopCountdown takes out the same timer.
struct StayTimers {
    std::vector<std::shared_ptr<Timer>> timers;
};

// Finds the blurred background below the UI root, or gives null when there is no root, so callers
// have to check the result.
engine::Ref<engine::Object> Blur() {
    const auto root = UISystem::Instance().uiRoot;
    return root ? root->Owner().Find("2DCamera/BlurryBg") : nullptr;
}

}  // namespace

void ReturnToWorldMap(engine::Callback<> then) {
    // Everything that follows the load sits in the callback, because the map window must be
    // created in the hub scene and not in the one being replaced.
    SceneSystem::Instance()->LoadScene(std::string(kHubScene), engine::SceneMode::Single, [then] {
        UISystem::Instance().CreateWindow(MapUI::kTemplate);
        UISystem::Instance().DestroyLoadingBox();
        // Looked up after the load, so a district window that has closed in the meantime is simply
        // skipped.
        if (const auto district = UISystem::Instance().FindWindow<SiteMapUI>()) {
            UISystem::Instance().DestroyWindow(district);
        }
        then();
    });
}

void SiteMapUI::Describe(engine::Schema<SiteMapUI>& schema) {
    schema.Extends<UIWindow>()
        .Required("siteName", &SiteMapUI::siteName)
        .Required("timerLabel", &SiteMapUI::timerLabel)
        .Required("activeNumLabel", &SiteMapUI::activeNumLabel)
        .Required("activeTex", &SiteMapUI::activeTex)
        .Operation("Back", &SiteMapUI::Back)
        .Operation("ShowQuestUI", &SiteMapUI::ShowQuestUI);
}

std::vector<std::shared_ptr<Timer>>& SiteMapUI::timerList() {
    return engine::Shared<StayTimers>().timers;
}

// Depends on the player's state for the energy and the district. Without that state the energy
// label is left alone and the name comes from the map's current site.
void SiteMapUI::OnFirstFrame() {
    msgUI = Owner().Find("QuestPanel");
    const RoleMsgController& player = RoleMsgController::Instance();
    const int left = player.remainTime();
    // The stay may already be over when the window opens. The countdown started below can then ask
    // for the box again, which ShowBackMsgBox tolerates.
    if (left <= 0) ShowBackMsgBox();
    ShowStartTimer(left);
    if (player.playerStateInfo) activeNumLabel->SetText(std::to_string(player.playerStateInfo->Energy));
    ShowDownTime(left, &timerLabel->Owner());
    // The stay's own district: the map's last selection may be another, or none after a return through the hub.
    const auto district = player.playerStateInfo ? engine::TryParseInt(player.playerStateInfo->DistrictID)
                                                 : std::optional<int>(MapMsgController::Instance().currentSiteId);
    // A district id that is not a number, or has no site info, leaves the name label as it is.
    if (const auto info = district ? MapMgr::GetInfoById(*district) : nullptr) siteName->SetText(info->name);
}

void SiteMapUI::ShowStartTimer(int seconds) {
    timerLabel->SetText(Countdown::Of(seconds).Text());
}

// Replaces the running countdown with a new one. The object argument is ignored; the text always
// goes to timerLabel.
void SiteMapUI::ShowDownTime(int seconds, engine::Ref<engine::Object>) {
    // Shared, because the listener keeps ticking the same countdown after this method has
    // returned.
    auto countdown = std::make_shared<Countdown>(Countdown::Of(seconds));
    // Must precede the assignment below: overwriting countdown_ would lose the handle by which the
    // old timer is taken off the list and deleted.
    StopCountdown();
    countdown_ = TimerController::Instance().CreateFixedTimer(1, seconds + 1);
    timerList().push_back(countdown_);
    const engine::Ref<engine::Label> label = timerLabel;
    countdown_->CreateTimerEventListener({this, [this, countdown, label](Timer& timer) {
                                              // Once the player's state is cleared the stay is
                                              // over, so the timer ends itself. The rest of this
                                              // call still runs, with countdown_ now null.
                                              if (!RoleMsgController::Instance().playerStateInfo) StopCountdown();
                                              countdown->Tick();
                                              if (countdown->m_second <= 0) {
                                                  countdown->second = 0;
                                                  ShowBackMsgBox();
                                                  // Stops only the timer that is calling. If
                                                  // countdown_ was cleared above, or already holds a
                                                  // newer timer, it is left alone.
                                                  if (countdown_.get() == &timer) StopCountdown();
                                              }
                                              if (label) label->SetText(countdown->Text());
                                          }});
    countdown_->Start();
}

void SiteMapUI::StopCountdown() {
    if (!countdown_) return;
    // The member is emptied first, so a nested call returns at once, and the local pointer keeps
    // the timer alive until DeleteTimer has used it, even after the list has dropped its copy.
    const std::shared_ptr<Timer> timer = std::exchange(countdown_, nullptr);
    std::erase(timerList(), timer);
    TimerController::Instance().DeleteTimer(*timer);
}

void SiteMapUI::OnDestroy() {
    StopCountdown();
}

void SiteMapUI::ShowBackMsgBox() {
    // Set before the check below, so the flag is raised even when the box is already open.
    MapMsgController::Instance().SetIsGetOut(true);
    if (engine::FindComponent<BackofTimeMsgBox>()) return;
    UISystem::Instance().CreateMessageBox(kTimeOutBox);
}

// The argument type picks the overload: SetActiveNum(1) writes the text "1", while
// SetActiveNum(1.0) sets the fill of the energy picture. A float also goes to the fill.
void SiteMapUI::SetActiveNum(int energy) {
    activeNumLabel->SetText(std::to_string(energy));
}

void SiteMapUI::SetActiveNum(double fill) {
    activeTex->SetFillAmount(static_cast<float>(fill));
}

void SiteMapUI::Back() {
    UISystem::Instance().CreateMessageBox(kLeaveBox);
}

void SiteMapUI::SureBack() {
    ReturnToWorldMap();
}

void SiteMapUI::ShowQuestUI() {
    UISystem::Instance().CreateWindow(QuestUI::kTemplate);
}

void SiteMapUI::RefreshUIData() {
    // msgUI is found on the first frame; a refresh before that does nothing.
    if (const auto panel = msgUI ? msgUI->Get<SiteMsgUI>() : nullptr) panel->Refresh();
}

void SureBackMsgBox::Describe(engine::Schema<SureBackMsgBox>& schema) {
    schema.Extends<UIMessageBox>().Operation("Back", &SureBackMsgBox::Back).Operation("Hide", &SureBackMsgBox::Hide);
}

// Sends the exit and closes the box; it loads no scene itself. Hide comes last because it destroys
// this box.
void SureBackMsgBox::Back() {
    MapMsgController::Instance().CSExitSite();
    UISystem::Instance().DestroyLoadingBox();
    Hide();
}

void SureBackMsgBox::Hide() {
    UISystem::Instance().DestroyMessageBox(this);
}

void BackofTimeMsgBox::Describe(engine::Schema<BackofTimeMsgBox>& schema) {
    schema.Extends<UIMessageBox>().Operation("Back", &BackofTimeMsgBox::Back);
}

void BackofTimeMsgBox::OnFirstFrame() {
    SetBlurryDepth(kTimeOutBlurDepth);
}

void BackofTimeMsgBox::SetBlurryDepth(int depth) {
    const auto blur = Blur();
    if (const auto panel = blur ? blur->Get<engine::Panel>() : nullptr) panel->SetDepth(depth);
}

// The box has no purpose without its district, so it closes itself as soon as that window is gone,
// whichever way it went.
void BackofTimeMsgBox::OnFrame() {
    if (!UISystem::Instance().FindWindow<SiteMapUI>()) UISystem::Instance().DestroyMessageBox(this);
}

void BackofTimeMsgBox::OnDestroy() {
    // However it closes, the next exit reply must be free to return from the district.
    MapMsgController::Instance().SetIsGetOut(false);
}

void BackofTimeMsgBox::Back() {
    UISystem& ui = UISystem::Instance();
    // Without a district window there is nothing to leave, so a late press sends no second exit.
    if (!ui.FindWindow<SiteMapUI>()) return;
    leaving_ = true;
    MapMsgController::Instance().CSExitSite();
    // Clearing the state also makes a countdown that still ticks stop itself.
    RoleMsgController::Instance().SetPlayerStateInfo(nullptr);
    MapMsgController::Instance().SetIsGetOut(false);
    if (ui.uiRoot) {
        for (const auto& window : ui.uiRoot->Owner().GetAllInChildren<UIWindow>()) ui.DestroyWindow(window);
    }
    // The callback captures nothing, since this box is destroyed below and may be gone when the
    // scene has loaded.
    SceneSystem::Instance()->LoadScene(std::string(kHubScene), engine::SceneMode::Single, [] {
        UISystem::Instance().CreateWindow(MapUI::kTemplate);
        UISystem::Instance().DestroyLoadingBox();
    });
    ui.DestroyMessageBox(this);
}

}  // namespace torvi
