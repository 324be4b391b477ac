#pragma once

#include <memory>
#include <string>
#include <string_view>

struct evp_md_ctx_st;

namespace engine {

/// The MD5 digest of RFC 1321, fed in pieces. It serves peers that ask for it, and is no protection against forgery.
class Md5 {
public:
    Md5();

    void Reset();
    void Feed(std::string_view bytes);
    /// The 16 bytes of the digest. The object is then ready for a new message.
    std::string Finish();

private:
    std::unique_ptr<evp_md_ctx_st, void (*)(evp_md_ctx_st*)> context_;
};

/// Two lower-case digits for each byte.
std::string ToHex(std::string_view bytes);

}  // namespace engine
