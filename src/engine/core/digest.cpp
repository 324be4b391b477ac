/*
 * Runs MD5 through one reusable OpenSSL context. The constructor and `Finish` both end in `Reset`,
 * so `Feed` can follow either directly.
 */
#include "engine/core/digest.h"

#include <openssl/evp.h>

#include "engine/core/error.h"

namespace engine {

Md5::Md5() : context_(EVP_MD_CTX_new(), EVP_MD_CTX_free) {
    Reset();
}

void Md5::Reset() {
    // Also catches a context that could not be allocated, which the constructor leaves to this
    // check.
    if (!context_ || !EVP_DigestInit_ex(context_.get(), EVP_md5(), nullptr)) throw Error("MD5 is not available");
}

void Md5::Feed(std::string_view bytes) {
    EVP_DigestUpdate(context_.get(), bytes.data(), bytes.size());
}

std::string Md5::Finish() {
    std::string digest(EVP_MD_get_size(EVP_md5()), '\0');
    EVP_DigestFinal_ex(context_.get(), reinterpret_cast<unsigned char*>(digest.data()), nullptr);
    Reset();
    return digest;
}

std::string ToHex(std::string_view bytes) {
    std::string text;
    for (const unsigned char byte : bytes) text += fmt::format("{:02x}", byte);
    return text;
}

}  // namespace engine
