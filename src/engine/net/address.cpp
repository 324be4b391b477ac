/*
 * Takes the scheme and the host from an address; the host is parsed by libcurl.
 */
#include "engine/net/address.h"

#include <memory>

#include <curl/curl.h>

#include "engine/core/text.h"

namespace engine {

bool HasScheme(std::string_view address, std::string_view scheme) {
    // An address shorter than the scheme fails here already, so the second substr cannot start
    // past its end and throw.
    return EqualsIgnoringCase(address.substr(0, scheme.size()), scheme) &&
           address.substr(scheme.size()).starts_with("://");
}

std::optional<std::string> HostOf(std::string_view address) {
    const std::unique_ptr<CURLU, void (*)(CURLU*)> parts(curl_url(), curl_url_cleanup);
    char* host = nullptr;
    // A zero byte would cut the C string short, so such an address gives no host.
    if (!parts || Contains(address, {"\0", 1}) ||
        curl_url_set(parts.get(), CURLUPART_URL, std::string(address).c_str(),
                     CURLU_NON_SUPPORT_SCHEME | CURLU_ALLOW_SPACE) != CURLUE_OK ||
        curl_url_get(parts.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK) {
        return std::nullopt;
    }
    // libcurl allocated the host, so curl_free must release it after ToLower has read it.
    const std::unique_ptr<char, void (*)(void*)> release(host, curl_free);
    return ToLower(host);
}

}  // namespace engine
