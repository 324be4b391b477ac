/*
 * Hashes a string or a stream, resetting first so that one object can be used again.
 */
#include "framework/helpers/md5.h"

#include <array>

namespace torvi {

std::string MD5::GetMd5String(std::string_view text) {
    return engine::ToHex(Create().ComputeHash(text));
}

std::string MD5::ComputeHash(std::string_view bytes) {
    Reset();
    Feed(bytes);
    return Finish();
}

std::string MD5::ComputeHash(std::istream& stream) {
    Reset();
    std::array<char, 4096> block;
    // A short last read still counts: 5000 bytes come as 4096 and 904.
    while (stream.read(block.data(), block.size()).gcount() > 0) {
        Feed({block.data(), static_cast<std::size_t>(stream.gcount())});
    }
    return Finish();
}

}  // namespace torvi
