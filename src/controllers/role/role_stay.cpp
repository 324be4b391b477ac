/*
 * Counts down the seconds of a stay in a district and asks to leave when they have run out.
 * `SetPlayerStateInfo` works out the seconds left, `ShowDownTime` replaces the running timer, and
 * `TickStay` stores each new value until the count falls below 0 or the stay is gone.
 */
#include <algorithm>
#include <limits>

#include "controllers/map/map_msg_controller.h"
#include "controllers/role/role_msg_controller.h"
#include "engine/core/log.h"
#include "framework/timers/timer.h"
#include "framework/timers/timer_manager.h"

namespace torvi {
namespace {

/// A timer ticks once less than its count, and the countdown needs one tick beyond 0.
constexpr int kSpareRepeats = 2;

}  // namespace

// Entered at 1000 for 300 seconds, with the clock at 1100, leaves 200. Null starts nothing, and a
// countdown still running ends at its next tick without a request to leave.
void RoleMsgController::SetPlayerStateInfo(std::shared_ptr<PlayerStateInfo> info) {
    playerStateInfo = std::move(info);
    if (!playerStateInfo) return;
    const auto now = static_cast<double>(TimerManager::GetTimeStamp(engine::DateTime::Now()));
    ShowDownTime(
        engine::TruncateToInt(static_cast<double>(playerStateInfo->EnterTime) + playerStateInfo->durateion - now));
}

void RoleMsgController::SetPlayerEnergy(int energy, int native, int takeEnergy) {
    if (!playerStateInfo) return;
    playerStateInfo->Energy = energy;
    playerStateInfo->energy = takeEnergy;
    playerStateInfo->Native = std::to_string(native);
}

void RoleMsgController::ShowDownTime(int time) {
    RoleMsgController& store = Instance();
    store.StopStayCountdown();
    // A stay already over counts from 0, so its first tick gives -1 and asks to leave. The upper
    // limit keeps the sum with `kSpareRepeats` from overflowing.
    const int seconds = std::clamp(time, 0, std::numeric_limits<int>::max() - kSpareRepeats);
    SetTime(seconds);

    store.stayTimer_ = TimerController::Instance().CreateFixedTimer(1, seconds + kSpareRepeats);
    store.stayTimer_->CreateTimerEventListener([left = seconds](Timer&) mutable { Instance().TickStay(--left); });
    store.stayTimer_->CreateTimerCompleteEventListener([](Timer&) { engine::LogInfo("倒计时结束"); });
    store.stayTimer_->Start();
}

void RoleMsgController::TickStay(int secondsLeft) {
    SetTime(secondsLeft);
    if (playerStateInfo && secondsLeft >= 0) return;
    StopStayCountdown();
    if (!playerStateInfo) return;
    MapMsgController::Instance().CSExitSite();
    engine::LogInfo("倒计时完成");
}

void RoleMsgController::StopStayCountdown() {
    if (const auto timer = std::exchange(stayTimer_, nullptr)) TimerController::Instance().DeleteTimer(*timer);
}

}  // namespace torvi
