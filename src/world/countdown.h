#pragma once

#include <cstdint>
#include <string>

namespace torvi {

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

/// The local clock on the scale of the server's stays and locks, in seconds.
std::int64_t NowStamp();

}  // namespace torvi
