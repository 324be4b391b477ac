#include "engine/core/clock.h"

#include <algorithm>

namespace engine {

void Clock::BeginFrame(double realSeconds) {
    ++frame_;
    realDelta_ = realSeconds;
    real_ += realSeconds;
    delta_ = std::min(realSeconds, kLongestFrame) * scale_;
    game_ += delta_;
}

bool Clock::NextPhysicsStep() {
    // Without the slack, rounding would put a step that falls exactly on a frame now in this frame, now in the next.
    constexpr double kSlack = 1e-9;
    inPhysicsStep_ = scale_ > 0 && static_cast<double>(steps_ + 1) * kExactStep <= game_ + kSlack;
    if (inPhysicsStep_) ++steps_;
    return inPhysicsStep_;
}

}  // namespace engine
