/*
 * Builds icon paths for rewards and turns Unix seconds into date text, with TimerManager doing the
 * time conversions. No state is kept between calls.
 */
#include "screens/features/common/formats.h"

#include "data/tables/item_tables.h"
#include "engine/core/log.h"
#include "framework/timers/timer_manager.h"

namespace torvi {

std::string GoodsIconPath(int type, std::string_view id) {
    switch (type) {
        // Item "12" gives "Imgs/Item/ItemIcon_12".
        case RewardInfo::kItem: return fmt::format("Imgs/Item/ItemIcon_{}", id);
        case RewardInfo::kOrder: return fmt::format("Imgs/Order/OrderIcon_{}", id);
        case RewardInfo::kCard: return fmt::format("Imgs/CMDCard/CMDCardIcon_{}", id);
        default: return {};
    }
}

std::optional<std::string> LocalDateText(std::string_view unixSeconds) {
    // A failed conversion arrives as an engine::Error; catching it here lets the caller handle bad
    // text as an empty optional instead of an exception.
    try {
        return TimerManager::GetDateTime(unixSeconds).Format();
    } catch (const engine::Error&) {
        engine::LogWarning("\"{}\" is not a date", unixSeconds);
        return std::nullopt;
    }
}

std::int64_t NowInSeconds() {
    return TimerManager::GetTimeStamp(engine::DateTime::Now());
}

}  // namespace torvi
