#pragma once

#include <chrono>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A date and a time of day in no particular zone, counted in ticks of 100 ns from 0001-01-01. A value outside the
/// years 1 to 9999 is an error.
class DateTime {
public:
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;

    static constexpr std::string_view kDefaultPattern = "yyyy/M/d H:mm:ss";

    DateTime() = default;
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    static DateTime UnixEpoch() { return {1970, 1, 1}; }
    /// The run's wall clock.
    static DateTime UtcNow();
    static DateTime Now() { return UtcNow().ToLocal(); }
    /// Reads year, month, day and up to three parts of a time, in that order, between '-', '/', ':', 'T' or blanks.
    static std::optional<DateTime> TryParse(std::string_view text);

    /// Both use the offset that the device's zone has at that instant.
    DateTime ToLocal() const;
    DateTime ToUtc() const;

    DateTime operator+(Ticks span) const;
    Ticks operator-(DateTime earlier) const { return ticks_ - earlier.ticks_; }
    DateTime AddSeconds(std::int64_t seconds) const;
    double SecondsSince(DateTime earlier) const { return std::chrono::duration<double>(*this - earlier).count(); }
    auto operator<=>(const DateTime&) const = default;

    int Year() const { return static_cast<int>(Date().year()); }
    int Month() const { return static_cast<int>(static_cast<unsigned>(Date().month())); }
    int Day() const { return static_cast<int>(static_cast<unsigned>(Date().day())); }
    int Hour() const;
    int Minute() const;
    int Second() const;

    /// Runs of y, M, d, H, h, m, s and f stand for the parts, padded to the run's length. Anything else, and whatever
    /// follows '\' or stands in single quotes, is copied.
    std::string Format(std::string_view pattern = kDefaultPattern) const;

private:
    std::chrono::year_month_day Date() const;
    std::chrono::seconds ZoneOffset() const;
    std::string FormatRun(char letter, std::size_t length) const;

    Ticks ticks_{0};
};

}  // namespace engine
