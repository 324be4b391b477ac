#pragma once

#include <chrono>
#include <cstddef>

namespace engine {

/// Shared by all connections of a run.
struct NetworkLimits {
    using Time = std::chrono::steady_clock::time_point;

    /// How long a peer may keep back an answer or the rest of one, or refuse to take more bytes.
    std::chrono::seconds patience{60};
    /// In bytes a second: a reply or a message that comes slower, on average since it began, is ended once it is
    /// `patience` behind. Below what the slowest phone line carries.
    std::size_t leastRate = 2048;

    /// When a transfer that began at `start` and has moved `bytes` so far is given up, however its bytes came.
    Time Deadline(Time start, std::size_t bytes) const {
        const std::chrono::duration<double> earned(static_cast<double>(bytes) / static_cast<double>(leastRate));
        return start + patience + std::chrono::duration_cast<Time::duration>(earned);
    }
};

}  // namespace engine
