#pragma once

#include <istream>
#include <string>
#include <string_view>

#include "engine/core/digest.h"

namespace torvi {

/// The digest with which request bodies are signed.
class MD5 : public engine::Md5 {
public:
    static MD5 Create() { return {}; }
    /// 32 lower-case hexadecimal digits.
    static std::string GetMd5String(std::string_view text);

    /// The 16 bytes of the digest of a whole message.
    std::string ComputeHash(std::string_view bytes);
    std::string ComputeHash(std::istream& stream);
};

}  // namespace torvi
