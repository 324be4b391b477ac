#pragma once

#include <chrono>

namespace engine {

/// Shared by all connections of a run.
struct NetworkLimits {
    /// How long a peer that owes an answer, or the rest of one, may stay silent.
    std::chrono::seconds patience{60};
};

}  // namespace engine
