/*
 * Both directions go byte by byte, so a UTF-8 character of two bytes is escaped as two triplets
 * and comes back whole.
 */
#include "engine/core/url.h"

#include <charconv>

#include <fmt/core.h>

namespace engine {

std::string UrlEscape(std::string_view text) {
    std::string result;
    // Unsigned, so that bytes from 0x80 up format as two digits, without a minus.
    for (const unsigned char c : text) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '_' || c == '.';
        result += plain ? std::string(1, static_cast<char>(c)) : c == ' ' ? "+" : fmt::format("%{:02x}", c);
    }
    return result;
}

std::string UrlUnescape(std::string_view text) {
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char* digits = text.data() + i + 1;
        unsigned char byte = 0;
        // Both digits must be consumed: "%4g" stops after one, so its "%" is copied as it is.
        if (text[i] == '%' && i + 2 < text.size() && std::from_chars(digits, digits + 2, byte, 16).ptr == digits + 2) {
            result += static_cast<char>(byte);
            i += 2;
        } else {
            result += text[i] == '+' ? ' ' : text[i];
        }
    }
    return result;
}

}  // namespace engine
