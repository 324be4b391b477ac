/*
 * Counts a quest's remaining time down and clears the quest away at the end. Countdown does the
 * arithmetic alone, while CountQuestDown ties one to a timer, a label and the quest store. The
 * timer's listener shares ownership of the countdown, which therefore lives on after the call
 * returns.
 */
#include "world/countdown.h"

#include <fmt/format.h>

#include "controllers/map/map_msg_controller.h"
#include "engine/core/date_time.h"
#include "engine/scene/object.h"
#include "engine/ui/label.h"
#include "framework/timers/timer.h"
#include "framework/timers/timer_manager.h"

namespace torvi {
namespace {

std::string Field(int value) {
    if (value <= 0) return "00";
    return value < 10 ? fmt::format("0{}", value) : std::to_string(value);
}

}  // namespace

std::string ClockText(int hour, int minute, int second) {
    return fmt::format("{}:{}:{}", Field(hour), Field(minute), Field(second));
}

Countdown Countdown::Of(int seconds) {
    Countdown countdown;
    // Keeps the number as given, while the fields below start from 0 at the least: 3725 becomes 1,
    // 2 and 5, and -5 becomes three zeros.
    countdown.m_second = seconds;
    const int left = seconds > 0 ? seconds : 0;
    countdown.hour = left / 3600;
    countdown.minute = left % 3600 / 60;
    countdown.second = left % 60;
    return countdown;
}

bool Countdown::Tick() {
    --m_second;
    --second;
    if (second >= 0) return true;
    // Borrows from the next larger field: 1:00:00 has no minute to take, so the hour gives way and
    // 0:59:59 follows.
    if (minute >= 1) {
        second = 59;
        --minute;
        return true;
    }
    if (hour >= 1) {
        second = 59;
        minute = 59;
        --hour;
        return true;
    }
    return false;
}

std::int64_t NowStamp() {
    return TimerManager::GetTimeStamp(engine::DateTime::Now());
}

void CountQuestDown(int seconds, engine::Ref<engine::Object> label, std::shared_ptr<QuestInfo> quest,
                    std::vector<std::shared_ptr<Timer>>& timers, void (*refresh)()) {
    /// The countdown of a quest's row: the quest, and the label that shows its time.
    struct QuestCountdown : Countdown {
        std::shared_ptr<QuestInfo> qInfo;
        engine::Ref<engine::Object> timeLabel;
    };
    const auto countdown =
        std::make_shared<QuestCountdown>(QuestCountdown{Countdown::Of(seconds), std::move(quest), std::move(label)});
    // Tick gives false only on call seconds + 1 (for 2: true, true, false), so the timer has to
    // run for longer than seconds.
    const std::shared_ptr<Timer> timer = TimerController::Instance().CreateFixedTimer(1, seconds + 2);
    timers.push_back(timer);
    // `timers` is captured by reference, so the list must outlive the timer.
    timer->CreateTimerEventListener([countdown, &timers, refresh](Timer& ticking) {
        const engine::Ref<engine::Object>& timeLabel = countdown->timeLabel;
        if (!countdown->Tick()) {
            std::erase_if(timers, [&ticking](const std::shared_ptr<Timer>& held) { return held.get() == &ticking; });
            TimerController::Instance().DeleteTimer(ticking);
            MapMsgController& map = MapMsgController::Instance();
            // A quest that has already left the store in another way needs no removal and no
            // refresh.
            if (map.questDic.Contains(countdown->qInfo->questID)) {
                map.questDic.Remove(countdown->qInfo->questID);
                if (timeLabel) {
                    if (const auto row = timeLabel->Parent()) row->DestroyNow();
                }
                refresh();
            }
        }
        // Tested again, because the label may have gone with its row just above.
        if (timeLabel) timeLabel->Get<engine::Label>()->SetText(countdown->Text());
    });
    timer->Start();
}

}  // namespace torvi
