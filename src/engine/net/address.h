#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Whether the address begins with that scheme and "://", in any case.
bool HasScheme(std::string_view address, std::string_view scheme);

inline bool IsWebAddress(std::string_view address) {
    return HasScheme(address, "http") || HasScheme(address, "https");
}

/// The host, in lower case, as the HTTP client reads it; none unless the address is absolute and well formed.
std::optional<std::string> HostOf(std::string_view address);

}  // namespace engine
