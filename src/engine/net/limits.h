#pragma once

#include <algorithm>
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
};

/// When a reply or a message that arrives in pieces is given up. It is `patience` after the start at first, and each
/// byte that comes moves it on by 1 / `leastRate` of a second, but never to more than `patience` after that byte. So
/// one that keeps up the least rate completes however large it is, while one that falls `patience` behind it, or
/// pauses that long, is ended, and a fast start buys no leave to drip later.
class TransferDeadline {
public:
    using Time = NetworkLimits::Time;

    TransferDeadline(const NetworkLimits& limits, Time start)
        : patience_(limits.patience), leastRate_(static_cast<double>(limits.leastRate)), at_(start + patience_) {}

    void Brought(std::size_t bytes, Time now) {
        if (bytes == 0) return;
        const std::chrono::duration<double> earned(static_cast<double>(bytes) / leastRate_);
        at_ = std::min(at_ + std::chrono::duration_cast<Time::duration>(earned), now + patience_);
    }

    Time At() const { return at_; }

private:
    Time::duration patience_;
    double leastRate_;
    Time at_;
};

}  // namespace engine
