#pragma once

#include <string>
#include <string_view>

namespace torvi {

/// Checks for one balanced element of the rich-text tags "a", "u" and "font" at the start of a text.
class HTMLParser {
public:
    /// The position just after the last tag that was accepted, which closes the element when there is one. 0 when the
    /// text does not start with '<', or the element is never closed.
    static int CheckTag(std::string_view text);
    /// Opens or closes a tag. False for an unknown tag, and for one that closes what is not open.
    static bool AddTag(std::string_view tag);
    static bool IsHtmlTag(std::string_view name);
    /// The plain text that the last check collected.
    static const std::string& GetString();
};

}  // namespace torvi
