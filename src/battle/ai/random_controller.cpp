/*
 * Draws a position by weight, using numbered tickets, and draws distinct texts by picking places
 * in a list with equal chance.
 */
#include "battle/ai/random_controller.h"

#include <algorithm>
#include <numeric>
#include <set>

#include "battle/rules/rates.h"

namespace torvi {
namespace {

/// Weights count down to hundredths.
constexpr float kTicketsPerWeight = 100;

}  // namespace

std::optional<std::size_t> RandomController::DrawPosition(Dice& dice, std::span<const float> weights) {
    const int tickets =
        engine::TruncateToInt(std::accumulate(weights.begin(), weights.end(), 0.0f) * kTicketsPerWeight);
    if (tickets < 1) return std::nullopt;
    // Weights 30 and 70 make 10000 tickets: ticket 3000 gives position 0, and 3001 gives position
    // 1. The upper bound is excluded, hence the added 1, in 64 bits lest it overflow.
    const int drawn = dice.Next(1, Saturate(std::int64_t{tickets} + 1));
    float total = 0;
    for (std::size_t position = 0; position < weights.size(); ++position) {
        total += weights[position];
        if (total * kTicketsPerWeight >= static_cast<float>(drawn)) return position;
    }
    return std::nullopt;
}

std::vector<std::string> RandomController::RandomExtract(Dice* dice, const std::vector<std::string>& texts) const {
    std::vector<std::string> drawn;
    std::set<std::string> left(texts.begin(), texts.end());
    while (dice && std::ssize(drawn) < Count && !left.empty()) {
        // The draw is from the whole list, and a text already taken is passed over. In {a, a, b},
        // a comes first twice as often as b.
        const std::string& text = texts.at(dice->Next(0, static_cast<int>(texts.size())));
        if (left.erase(text) > 0) drawn.push_back(text);
    }
    return drawn;
}

}  // namespace torvi
