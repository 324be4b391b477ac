#pragma once

#include <optional>
#include <string>

#include "engine/core/callback.h"
#include "engine/core/log.h"

namespace engine {

struct ShareResult {
    /// The error and the raw reply, for a log or a status line.
    std::string ToString() const {
        return "Error: " + error + "\nRawResult: " + rawReply + (cancelled ? "\nCancelled" : "");
    }

    std::string error;
    bool cancelled = false;
    std::string rawReply;
};

/// A social network's sharing dialog. This base is the desktop's, which has none and answers every share with an error;
/// a port or a test installs a subclass in the shared state.
class ShareService {
public:
    struct Link {
        std::string address, title, description, picture;
    };
    using OnShared = Callback<const std::optional<ShareResult>&>;

    virtual ~ShareService() = default;

    virtual void Start() {}
    virtual void Share(const Link&, OnShared callback) {
        const ShareResult result{"Sharing is unavailable on this platform", false, {}};
        LogWarning("{}", result.error);
        callback(result);
    }
};

}  // namespace engine
