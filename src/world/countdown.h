#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ref.h"

namespace engine {
class Object;
}  // namespace engine

namespace torvi {

struct QuestInfo;
class Timer;

/// hh:mm:ss, each field "00" when it is 0 or less, and at least two digits otherwise.
std::string ClockText(int hour, int minute, int second);

/// The seconds that are left, split into hours, minutes and seconds, as the online screens count them down.
struct Countdown {
    /// Negative seconds count as none left.
    static Countdown Of(int seconds);

    /// One second less. Gives false when nothing was left to take: the countdown has ended.
    bool Tick();
    std::string Text() const { return ClockText(hour, minute, second); }

    int m_second = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

/// The low 32 bits of a number, as the clock arithmetic of the quests takes them. Sums of them are made in 64 bits and
/// cut down again, so that they wrap as that arithmetic does instead of overflowing.
inline std::int32_t Low32(std::int64_t value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(value)));
}

/// Counts a cycle quest's time down on the label once a second, with a timer held in `timers`. When it has run out,
/// the quest leaves the store, the label's row goes and `refresh` runs. The timer outlives the row and its window: a
/// quest that runs out leaves the store whatever is shown.
void CountQuestDown(int seconds, engine::Ref<engine::Object> label, std::shared_ptr<QuestInfo> quest,
                    std::vector<std::shared_ptr<Timer>>& timers, void (*refresh)());

/// The local clock on the scale of the server's stays and locks, in seconds.
std::int64_t NowStamp();

}  // namespace torvi
