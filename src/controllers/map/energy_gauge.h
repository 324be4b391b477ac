#pragma once

#include <string>

namespace torvi {

/// How full the district window's gauge is after walks that cost so much, as an exact decimal:
/// 1 - spent * 0.0000799999952316284 - 0.300000011920929.
std::string EnergyGaugeFill(int spent);

}  // namespace torvi
