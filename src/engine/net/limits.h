#pragma once

#include <chrono>

namespace engine {

/// Shared by all connections of a run.
struct NetworkLimits {
    /// How long a peer may keep back an answer or the rest of one, or refuse to take more bytes.
    std::chrono::seconds patience{60};
};

}  // namespace engine
