#include "world/countdown.h"

#include <fmt/format.h>

#include "engine/core/date_time.h"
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

}  // namespace torvi
