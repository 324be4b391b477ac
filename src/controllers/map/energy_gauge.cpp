#include "controllers/map/energy_gauge.h"

#include <cstdint>

#include <fmt/core.h>

namespace torvi {
namespace {

/// Nineteen decimal places do not fit into 64 bits, so a number is held as its first ten and its last nine.
struct Decimal {
    std::int64_t high;
    std::int64_t low;
};

constexpr std::int64_t kHighPerOne = 10'000'000'000;
constexpr std::int64_t kLowPerHigh = 1'000'000'000;
constexpr Decimal kFull{6'999'999'880, 790'710'000};
constexpr Decimal kPerEnergy{799'999, 952'316'284};

/// Leaves `low` between 0 and its limit.
Decimal Carry(Decimal number) {
    const std::int64_t carry = number.low / kLowPerHigh - (number.low % kLowPerHigh < 0 ? 1 : 0);
    return {number.high + carry, number.low - carry * kLowPerHigh};
}

}  // namespace

std::string EnergyGaugeFill(int spent) {
    Decimal fill = Carry({kFull.high - spent * kPerEnergy.high, kFull.low - spent * kPerEnergy.low});
    const bool negative = fill.high < 0;
    if (negative) fill = Carry({-fill.high, -fill.low});
    std::string text = fmt::format("{}{}.{:010}{:09}", negative ? "-" : "", fill.high / kHighPerOne,
                                   fill.high % kHighPerOne, fill.low);
    text.erase(text.find_last_not_of('0') + 1);
    return text;
}

}  // namespace torvi
