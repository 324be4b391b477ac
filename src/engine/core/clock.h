#pragma once

#include <cstdint>

#include "engine/core/shared.h"

namespace engine {

/// The clocks of a run, in seconds from its start. They move only when the engine steps, so a run can be repeated.
class Clock {
public:
    static constexpr float kPhysicsStep = 0.02f;
    /// A longer frame counts as this long in game time, so that a stall is not followed by a flood of physics steps.
    static constexpr double kLongestFrame = 1.0 / 3;

    /// Scaled game time. Inside a physics step it is that step's time.
    float Game() const { return inPhysicsStep_ ? Fixed() : static_cast<float>(game_); }
    /// The scaled length of this frame. Inside a physics step it is `kPhysicsStep`.
    float Delta() const { return inPhysicsStep_ ? kPhysicsStep : static_cast<float>(delta_); }
    /// The count of physics steps times their length. It shares its origin with game time.
    float Fixed() const { return static_cast<float>(steps_ * kExactStep); }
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
    static constexpr double kExactStep = 0.02;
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
