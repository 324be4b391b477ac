/*
 * Splits at the first '_' and needs an integer on both sides: "300_1000" gives value 300 and cap
 * 1000, while "300" gives none.
 */
#include "battle/status/character_wave_data.h"

#include "engine/core/text.h"

namespace torvi {

std::optional<CappedValue> ParseCappedValue(std::string_view text) {
    const std::size_t joint = text.find('_');
    if (joint == std::string_view::npos) return std::nullopt;
    const auto value = engine::TryParseInt(text.substr(0, joint));
    const auto cap = engine::TryParseInt(text.substr(joint + 1));
    if (!value || !cap) return std::nullopt;
    return CappedValue{*value, *cap};
}

}  // namespace torvi
