/*
 * Converts between raw bytes and Base64 text with OpenSSL's one-shot block calls, sizing each
 * result beforehand so that the library writes straight into the string.
 */
#include "engine/core/base64.h"

#include <openssl/evp.h>

namespace engine {

std::string ToBase64(std::string_view bytes) {
    // A last group of 1 or 2 bytes still takes 4 characters, so 4 bytes give (4 + 2) / 3 * 4 = 8.
    std::string text((bytes.size() + 2) / 3 * 4, '\0');
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), reinterpret_cast<const unsigned char*>(bytes.data()),
                    static_cast<int>(bytes.size()));
    return text;
}

std::optional<std::string> FromBase64(std::string_view text) {
    if (text.empty()) return std::string();
    if (text.size() % 4 != 0) return std::nullopt;
    std::string bytes(text.size() / 4 * 3, '\0');
    const int size =
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                        reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
    // A failed decode returns -1, which no size equals.
    if (size != std::ssize(bytes)) return std::nullopt;
    // The library decodes padding as zero bytes.
    bytes.resize(bytes.size() - (text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0));
    return bytes;
}

}  // namespace engine
