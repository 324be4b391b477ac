#pragma once

#include <cstdint>
#include <string>

namespace torvi {

/// One place of a saved team. A free place has an empty text and 0.
struct TeamUnitInfo {
    bool operator==(const TeamUnitInfo&) const = default;

    std::string charaId;
    std::int64_t roleId = 0;  ///< of the player who owns the member
};

}  // namespace torvi
