#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace torvi {

/// The resource path of the icon of an item, an order or a command card; empty for any other kind of reward.
std::string GoodsIconPath(int type, std::string_view id);
inline std::string GoodsIconPath(int type, int id) {
    return GoodsIconPath(type, std::to_string(id));
}

/// Unix seconds as a local date and time. What is no date is logged and gives nothing.
std::optional<std::string> LocalDateText(std::string_view unixSeconds);

/// The device's clock in Unix seconds.
std::int64_t NowInSeconds();

}  // namespace torvi
