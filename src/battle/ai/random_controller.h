#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "battle/rules/dice.h"

namespace torvi {

/// Random draws from lists. Without dice, every draw is empty.
class RandomController {
public:
    /// The position of one weight, each as likely as its share of the sum. None when the sum is below 0.01.
    static std::optional<std::size_t> DrawPosition(Dice& dice, std::span<const float> weights);

    /// At most one item, drawn by the weight at its position.
    template <class Item>
    std::vector<Item> getRandomResult(Dice* dice, const std::vector<Item>& items,
                                      std::span<const float> weights) const {
        const std::optional<std::size_t> position = dice ? DrawPosition(*dice, weights) : std::nullopt;
        if (!position) return {};
        return {items.at(*position)};
    }

    /// `Count` different texts, or all that there are, in the order drawn.
    std::vector<std::string> RandomExtract(Dice* dice, const std::vector<std::string>& texts) const;

    /// Heaviest first. Weights less than 1 apart count as equal and keep their order.
    template <class Item>
    static std::vector<std::pair<Item, float>> SortByValue(std::vector<std::pair<Item, float>> table) {
        // That equality is not transitive, which the standard sorts do not allow.
        for (std::size_t next = 1; next < table.size(); ++next) {
            for (std::size_t i = next; i > 0 && table[i].second - table[i - 1].second >= 1; --i)
                std::swap(table[i], table[i - 1]);
        }
        return table;
    }

    int Count = 1;
};

}  // namespace torvi
