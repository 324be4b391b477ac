#pragma once

#include <vector>

#include "engine/core/curve.h"
#include "engine/scene/object.h"

namespace torvi {

/// Slow motion for the whole game, in several levels. It leaves the time scale at 1, unless something else, such as
/// a guide that stops the game, has taken the time scale over meanwhile.
class TimeSlow : public engine::Component {
public:
    static void Describe(engine::Schema<TimeSlow>& schema);

    /// Takes over from one that is running. The level is clamped to those that exist.
    void Active(int level);

private:
    void OnDisable() override { Finish(); }
    void Finish();
    bool OwnsTimeScale() const;
    engine::Task Follow(std::size_t level);

    /// For each level: the time scale over real seconds, how long it lasts, and how often the scale is set.
    std::vector<engine::Curve> curveTimeSpeeds;
    std::vector<float> fTimes;
    std::vector<float> fTimeSpan;

    engine::TaskHandle routine_;
    bool slowed_ = false;
    /// The scale that it set last.
    float applied_ = 1;
};

}  // namespace torvi
