/*
 * Converts timestamps, runs label countdowns on the fixed-step timers, and calls registered
 * callbacks at intervals of real time. The two kinds of timing are separate: a countdown is ticked
 * by `TimerController`, while registered entries advance only when `Run` is called. Both keep
 * their state in one shared `Registry`.
 */
#include "framework/timers/timer_manager.h"

#include "engine/core/ordered_map.h"
#include "engine/core/text.h"
#include "engine/scene/scene.h"
#include "engine/ui/label.h"
#include "framework/helpers/common.h"
#include "framework/timers/timer.h"

namespace torvi {
namespace {

struct Registration {
    const void* obj;
    float interval;
    engine::Callback<> callback;
};

// Requests wait in `addList` and `removeList` until the next `Run`, so a callback can register or
// unregister without changing `timerList` while it is walked.
struct Registry {
    engine::OrderedMap<const void*, std::shared_ptr<TimerItems>> timerList;
    std::vector<Registration> addList;
    std::vector<const void*> removeList;
    std::vector<std::shared_ptr<Timer>> timerPool;
    float time = 0;
};

Registry& State() {
    return engine::Shared<Registry>();
}

// Hours are not carried into days: 90000 seconds gives 25 hours. Without seconds the rest is cut
// off, so 59 seconds shows zero minutes.
std::string CountdownText(std::int32_t total, bool isSecond) {
    const int hours = total / 3600, minutes = total % 3600 / 60;
    return isSecond ? fmt::format("{:02}:{:02}:{:02}", hours, minutes, total % 60)
                    : fmt::format("{:02}时{:02}分", hours, minutes);
}

}  // namespace

void TimerItems::Run(float time) {
    const float elapsed = time - currentTime;
    if (elapsed < delayTime) return;
    const int calls = delayTime > 0 ? engine::TruncateToInt(elapsed / delayTime) : 1;
    // Moves on by whole intervals, so the remainder carries over: with an interval of 2, going
    // from 10 to 15 makes two calls and leaves the mark at 14.
    currentTime = delayTime > 0 ? currentTime + static_cast<float>(calls) * delayTime : time;
    for (int i = 0; i < calls; ++i) callback();
}

engine::DateTime TimerManager::GetDateTime(std::string_view text) {
    return Common::GetTime(text);
}

engine::DateTime TimerManager::StampToDateTime(std::string_view text) {
    const std::int64_t milliseconds = engine::ParseInt64(text);
    // Whole seconds and the remainder are added apart, which keeps the milliseconds: 1500 becomes
    // 1 second and 500 ms.
    const engine::DateTime whole = engine::DateTime::UnixEpoch().AddSeconds(milliseconds / 1000);
    const engine::DateTime local = (whole + std::chrono::milliseconds(milliseconds % 1000)).ToLocal();
    engine::LogInfo("\n 当前时间为：{}", local.Format("yyyy/MM/dd HH:mm:ss:ffff"));
    return local;
}

engine::DateTime TimerManager::ConverIntDataTime(std::int64_t nanoseconds) {
    // Integer division drops the part below a second.
    return engine::DateTime::UnixEpoch().AddSeconds(nanoseconds / std::nano::den).ToLocal();
}

std::int64_t TimerManager::GetTimeStamp(engine::DateTime dateTime) {
    return std::chrono::round<std::chrono::seconds>(dateTime.ToUtc() - engine::DateTime::UnixEpoch()).count();
}

std::shared_ptr<Timer> TimerManager::CreateDownTime_Second(std::int32_t seconds, engine::Ref<engine::Label> label,
                                                           engine::Callback<> action, bool isSecond) {
    // A count of N fires N - 1 times. Three seconds need four ticks, for 2, 1, 0 and the ending,
    // hence a count of 5.
    constexpr int kSpareRepeats = 2;
    // Negative input counts as 0, and the upper bound keeps the sum with the spare repeats from
    // overflowing.
    seconds = std::clamp(seconds, 0, INT32_MAX - kSpareRepeats);
    if (label) label->SetText(CountdownText(seconds, isSecond));

    const std::shared_ptr<Timer> timer = TimerController::Instance().CreateFixedTimer(1, seconds + kSpareRepeats);
    State().timerPool.push_back(timer);
    timer->CreateTimerEventListener([seconds, label, action, isSecond](Timer& self) mutable {
        if (!label) {
            engine::LogInfo("倒计时界面不错在，已经销毁该计时器！");
            CancelDownTime(self);
        } else if (--seconds >= 0) {
            label->SetText(CountdownText(seconds, isSecond));
        } else {
            // Cancelled before the action, so the timer is gone even if the action fails. The
            // controller's tick still holds it, which keeps this listener and its captures alive
            // to the end.
            CancelDownTime(self);
            action();
            engine::LogInfo("倒计时结束");
            // Asked again because the action may have destroyed the label.
            if (label) label->SetText(CountdownText(0, isSecond));
        }
    });
    timer->CreateTimerCompleteEventListener([](Timer&) { engine::LogInfo("倒计时完成"); });
    timer->Start();
    return timer;
}

void TimerManager::CancelDownTime(Timer& timer) {
    TimerController::Instance().DeleteTimer(timer);
    std::erase_if(State().timerPool, [address = &timer](const auto& entry) { return entry.get() == address; });
}

void TimerManager::Register(const void* obj, float interval, engine::Callback<> callback) {
    if (!State().timerList.Contains(obj)) State().addList.push_back({obj, interval, std::move(callback)});
}

void TimerManager::UnRegister(const void* obj) {
    State().removeList.push_back(obj);
}

void TimerManager::Run() {
    Registry& registry = State();
    // Set before the additions, since `CreateItem` takes it as the start; a new entry thus waits
    // one full interval.
    registry.time = engine::Time().Real();
    for (const Registration& entry : std::exchange(registry.addList, {})) {
        CreateItem(entry.obj, entry.interval, entry.callback);
    }
    // Removals follow additions, so a key both registered and unregistered since the last run ends
    // up out, whichever came first.
    for (const void* obj : std::exchange(registry.removeList, {})) registry.timerList.Remove(obj);
    for (const std::shared_ptr<TimerItems>& item : registry.timerList.Values()) item->Run(registry.time);
}

void TimerManager::CreateItem(const void* obj, float interval, engine::Callback<> callback) {
    Registry& registry = State();
    // Two requests for one key can wait in the same queue; the first one wins.
    if (registry.timerList.Contains(obj)) return;
    registry.timerList.Add(obj, std::make_shared<TimerItems>(TimerItems{registry.time, interval, std::move(callback)}));
}

}  // namespace torvi
