#pragma once

#include <cstdint>

#include "engine/core/shared.h"

namespace engine {

/// A time on the physics clock, or a span of it, held as a count of physics steps. A span between two of them is
/// worked out in steps and rounded to seconds once, so 30 steps compare equal to an interval of 0.6f; the difference
/// of two rounded readings (2.12f - 1.52f is 0.5999999f) would wait a step longer.
class FixedTime {
public:
    static constexpr double kStepSeconds = 0.02;

    constexpr FixedTime() = default;
    static constexpr FixedTime OfSteps(std::int64_t steps) {
        FixedTime time;
        time.steps_ = steps;
        return time;
    }

    constexpr std::int64_t Steps() const { return steps_; }
    float Seconds() const { return static_cast<float>(static_cast<double>(steps_) * kStepSeconds); }
    /// For a span that grows by one step in each physics step.
    constexpr FixedTime& operator++() {
        ++steps_;
        return *this;
    }

    /// In seconds.
    friend float operator-(FixedTime later, FixedTime earlier) {
        return OfSteps(later.steps_ - earlier.steps_).Seconds();
    }
    friend constexpr auto operator<=>(FixedTime, FixedTime) = default;

private:
    std::int64_t steps_ = 0;
};

/// The clocks of a run, in seconds from its start. They move only when the engine steps, so a run can be repeated.
class Clock {
public:
    static constexpr float kPhysicsStep = 0.02f;
    /// A longer frame counts as this long in game time, so that a stall is not followed by a flood of physics steps.
    static constexpr double kLongestFrame = 1.0 / 3;

    /// Scaled game time. Inside a physics step it is that step's time.
    float Game() const { return inPhysicsStep_ ? Fixed().Seconds() : static_cast<float>(game_); }
    /// The scaled length of this frame. Inside a physics step it is `kPhysicsStep`.
    float Delta() const { return inPhysicsStep_ ? kPhysicsStep : static_cast<float>(delta_); }
    /// The count of physics steps, which times their length shares its origin with game time. Intervals on it are
    /// measured between two of its readings, never between their seconds.
    FixedTime Fixed() const { return FixedTime::OfSteps(steps_); }
    /// Real time, which the time scale does not touch.
    float Real() const { return static_cast<float>(real_); }
    float RealDelta() const { return static_cast<float>(realDelta_); }
    /// For deadlines, which must stay precise in a run of many hours.
    double ExactGame() const { return game_; }
    double ExactReal() const { return real_; }
    std::int64_t Frame() const { return frame_; }

    float Scale() const { return scale_; }
    /// 0 stops game time and physics steps, while frames go on.
    void SetScale(float scale) { scale_ = scale > 0 ? scale : 0; }
    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int rate) { targetFrameRate_ = rate > 0 ? rate : kDefaultFrameRate; }

    /// For the frame loop.
    void BeginFrame(double realSeconds);
    /// Enters the next physics step when one is due, else leaves the last.
    bool NextPhysicsStep();

private:
    static constexpr double kExactStep = FixedTime::kStepSeconds;
    static constexpr int kDefaultFrameRate = 60;

    double game_ = 0, delta_ = 0, real_ = 0, realDelta_ = 0;
    std::int64_t frame_ = 0, steps_ = 0;
    float scale_ = 1;
    int targetFrameRate_ = kDefaultFrameRate;
    bool inPhysicsStep_ = false;
};

inline Clock& Time() {
    return Shared<Clock>();
}

}  // namespace engine
