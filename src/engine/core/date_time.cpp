/*
 * Keeps a moment as one tick count and uses the chrono calendar only to turn dates into days and
 * back. Parts are checked before they become ticks, and sums are checked in `operator+`, which the
 * zone conversions and `AddSeconds` also go through. The current time and the zone's offset come
 * from the shared `Environment`.
 */
#include "engine/core/date_time.h"

#include <array>

#include "engine/core/error.h"
#include "engine/core/shared.h"
#include "engine/core/text.h"
#include "engine/platform/environment.h"

namespace engine {
namespace {

namespace chrono = std::chrono;

constexpr int kLastYear = 9999;
constexpr chrono::sys_days kFirstDay = chrono::year(1) / 1 / 1;
// Reaches to the midnight that would begin the year 10000, so a valid count stays below it.
constexpr DateTime::Ticks kAllTime = chrono::sys_days(chrono::year(kLastYear + 1) / 1 / 1) - kFirstDay;

bool IsValid(int year, int month, int day, int hour, int minute, int second) {
    const auto within = [](int value, int least, int most) { return value >= least && value <= most; };
    // The plain ranges come first, because chrono does not keep months and days far outside them
    // intact. `ok()` then refuses days that the month lacks, such as 30 February.
    return within(year, 1, kLastYear) && within(month, 1, 12) && within(day, 1, 31) && within(hour, 0, 23) &&
           within(minute, 0, 59) && within(second, 0, 59) && (chrono::year(year) / month / day).ok();
}

[[noreturn]] void ThrowOutOfRange() {
    throw Error("the date is out of range");
}

}  // namespace

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
    if (!IsValid(year, month, day, hour, minute, second)) ThrowOutOfRange();
    const chrono::sys_days date = chrono::year(year) / month / day;
    ticks_ = Ticks(date - kFirstDay) + chrono::hours(hour) + chrono::minutes(minute) + chrono::seconds(second);
}

DateTime DateTime::UtcNow() {
    return UnixEpoch() + chrono::floor<Ticks>(Shared<Environment>().WallClock().time_since_epoch());
}

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
    std::string spaced(text);
    // "2024-03-05T07:08" becomes five words, and the seconds stay 0.
    for (char& c : spaced) c = std::string_view("-/:T").find(c) == text.npos ? c : ' ';
    std::array<int, 6> parts{};
    std::size_t count = 0;
    for (const std::string& word : Split(spaced, ' ')) {
        if (word.empty()) continue;
        const std::optional<int> number = TryParseInt(word);
        if (!number || count == parts.size()) return std::nullopt;
        parts[count++] = *number;
    }
    // A missing month or day is still 0 and fails here, before the constructor could throw.
    if (!std::apply(IsValid, parts)) return std::nullopt;
    return std::make_from_tuple<DateTime>(parts);
}

chrono::seconds DateTime::ZoneOffset() const {
    // Rounds down, so that half a second before 1970 falls in second -1, not 0.
    return Shared<Environment>().UtcOffsetAt(chrono::sys_seconds(chrono::floor<chrono::seconds>(*this - UnixEpoch())));
}

DateTime DateTime::ToLocal() const {
    return *this + ZoneOffset();
}

DateTime DateTime::ToUtc() const {
    // The offset depends on the instant sought. A first guess lands near enough to find the right one.
    const DateTime guess = *this + -ZoneOffset();
    // The second offset is taken from the original value, not from the guess. Where +1 h turns to
    // +2 h at 01:00 UTC, local 01:30 first gives 23:30, whose offset of +1 h leads to 00:30.
    return *this + -guess.ZoneOffset();
}

DateTime DateTime::operator+(Ticks span) const {
    // Compares the span with the room left on either side, so nothing is added that could
    // overflow.
    if (span < -ticks_ || span >= kAllTime - ticks_) ThrowOutOfRange();
    DateTime sum;
    sum.ticks_ = ticks_ + span;
    return sum;
}

DateTime DateTime::AddSeconds(std::int64_t seconds) const {
    // Checked before the conversion to ticks, which multiplies by ten million and could overflow.
    // A longer span would leave the range from any date.
    constexpr std::int64_t kMost = chrono::floor<chrono::seconds>(kAllTime).count();
    if (seconds > kMost || seconds < -kMost) ThrowOutOfRange();
    return *this + chrono::seconds(seconds);
}

chrono::year_month_day DateTime::Date() const {
    return kFirstDay + chrono::floor<chrono::days>(ticks_);
}

int DateTime::Hour() const {
    return static_cast<int>(ticks_ / chrono::hours(1) % 24);
}

int DateTime::Minute() const {
    return static_cast<int>(ticks_ / chrono::minutes(1) % 60);
}

int DateTime::Second() const {
    return static_cast<int>(ticks_ / chrono::seconds(1) % 60);
}

std::string DateTime::Format(std::string_view pattern) const {
    std::string text;
    // Each turn copies one escaped character or quoted piece, or formats one run of equal letters,
    // and sets `end` just past it.
    for (std::size_t at = 0, end; at < pattern.size(); at = end) {
        if (pattern[at] == '\\') {
            text += pattern.substr(at + 1, 1);
            end = at + 2;
        } else if (pattern[at] == '\'') {
            // Without a closing quote, the rest of the pattern is copied and `end` lands beyond
            // it, which ends the loop.
            end = std::min(pattern.find('\'', at + 1), pattern.size()) + 1;
            text += pattern.substr(at + 1, end - at - 2);
        } else {
            end = std::min(pattern.find_first_not_of(pattern[at], at), pattern.size());
            text += FormatRun(pattern[at], end - at);
        }
    }
    return text;
}

std::string DateTime::FormatRun(char letter, std::size_t length) const {
    const auto padded = [length](int value) { return fmt::format("{:0{}}", value, length); };
    switch (letter) {
        // For 2024, "yy" gives 24 and "yyyy" gives 2024.
        case 'y': return padded(length <= 2 ? Year() % 100 : Year());
        case 'M': return padded(Month());
        case 'd': return padded(Day());
        case 'H': return padded(Hour());
        // Hours 0 and 12 both give 12, and 13 gives 1.
        case 'h': return padded((Hour() + 11) % 12 + 1);
        case 'm': return padded(Minute());
        case 's': return padded(Second());
        // Cuts the seven digits of the fraction without rounding: 1 ms is 10,000 ticks, "0010000",
        // so "fff" gives 001.
        case 'f': return fmt::format("{:07}", (ticks_ % chrono::seconds(1)).count()).substr(0, length);
        default: return std::string(length, letter);
    }
}

}  // namespace engine
