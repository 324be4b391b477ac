#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/core/callback.h"
#include "engine/core/date_time.h"

namespace engine {
class Label;
}

namespace torvi {

class Timer;

/// One entry of the interval registry.
struct TimerItems {
    /// Calls back once for each whole interval that has passed; once in all when the interval is 0 or less.
    void Run(float time);

    float currentTime;
    float delayTime;
    engine::Callback<> callback;
};

/// Conversions of the server's timestamps, countdown labels, and a registry of calls at intervals of real time.
class TimerManager {
public:
    /// The local date-time of a Unix timestamp: in seconds, in milliseconds, and in nanoseconds.
    static engine::DateTime GetDateTime(std::string_view text);
    static engine::DateTime StampToDateTime(std::string_view text);
    static engine::DateTime ConverIntDataTime(std::int64_t nanoseconds);
    /// The Unix seconds of a local date-time.
    static std::int64_t GetTimeStamp(engine::DateTime dateTime);

    /// Counts down on the label, as 01:02:05 or, without `isSecond`, as 01时02分. The action runs one second after the
    /// label has reached zero. The countdown ends silently when the label is destroyed, or when its timer is handed to
    /// `CancelDownTime`.
    static std::shared_ptr<Timer> CreateDownTime_Second(std::int32_t seconds, engine::Ref<engine::Label> label,
                                                        engine::Callback<> action, bool isSecond);
    static void CancelDownTime(Timer& timer);

    /// `obj` is only a key. Both take effect at the next `Run`.
    static void Register(const void* obj, float interval, engine::Callback<> callback);
    static void UnRegister(const void* obj);
    static void Run();
    /// Enters the registry at once, unless `obj` is there already.
    static void CreateItem(const void* obj, float interval, engine::Callback<> callback);
};

}  // namespace torvi
