#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/scene/task.h"

namespace engine {

using HttpHeaders = std::map<std::string, std::string, std::less<>>;

struct HttpRequest {
    static constexpr std::size_t kUsualLimit = 8 << 20;

    std::string url;
    /// A request with a body is a POST, any other a GET.
    std::optional<std::string> body{};
    HttpHeaders headers{};
    /// A longer reply is a failure.
    std::size_t replyLimit = kUsualLimit;
};

/// A request on its way, and then its outcome. It changes only between frames. Dropping it abandons the request.
struct HttpTransfer {
    bool Failed() const { return !error.empty(); }
    /// The name is in upper case. Empty when the reply has no such header.
    std::string Header(std::string_view name) const;

    std::string url;
    /// Where the reply came from: `url`, unless the request was redirected.
    std::string finalUrl;
    bool done = false;
    /// From 0 to 1, as far as the server tells the size.
    float progress = 0;
    /// Also set for a status of 400 and above.
    std::string error;
    /// As it came: the transport neither unzips it nor keeps cookies.
    std::string body;
    HttpHeaders headers;
};

/// Starts a request to an http or https address; no frame waits for it. Certificates are verified.
std::shared_ptr<const HttpTransfer> StartHttp(HttpRequest request);

/// Ends in the frame in which the transfer is done, the next one at the earliest.
Task Completion(std::shared_ptr<const HttpTransfer> transfer);

/// Takes the network's place as the peer of every request to an http or https address, for a test that plays the
/// server without a socket. It is handed each request with its transfer, which it fills in and marks done, at once or
/// in a later frame.
using HttpStandIn = std::function<void(const HttpRequest&, const std::shared_ptr<HttpTransfer>&)>;
/// For the running engine. An empty one gives the network back.
void SetHttpStandIn(HttpStandIn standIn);

}  // namespace engine
