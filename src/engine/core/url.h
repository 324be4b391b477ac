#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Form encoding: a blank becomes '+', and every byte but letters, digits and "-_." becomes '%' and two lower-case
/// hexadecimal digits.
std::string UrlEscape(std::string_view text);
/// A '%' without two hexadecimal digits stays as it is.
std::string UrlUnescape(std::string_view text);

}  // namespace engine
