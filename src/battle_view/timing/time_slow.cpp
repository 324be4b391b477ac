/*
 * Drives the global time scale along a curve from a coroutine that waits in real seconds, so the
 * slowdown does not stretch its own length. `Active` replaces a running routine, `Follow` sets the
 * scale step by step, and `Finish` puts it back to 1. `slowed_` and `applied_` record what was set
 * last, which shows whether the scale still belongs to this component.
 */
#include "battle_view/timing/time_slow.h"

#include "engine/scene/scene.h"

namespace torvi {

void TimeSlow::Describe(engine::Schema<TimeSlow>& schema) {
    schema.Optional("curveTimeSpeeds", &TimeSlow::curveTimeSpeeds)
        .Optional("fTimes", &TimeSlow::fTimes)
        .Optional("fTimeSpan", &TimeSlow::fTimeSpan);
}

void TimeSlow::Active(int level) {
    routine_.Stop();
    const int lastLevel = static_cast<int>(curveTimeSpeeds.size()) - 1;
    // With three curves, level 5 becomes 2 and level -1 becomes 0. Without curves the index is
    // also 0, so the next line tests lastLevel first. A step of 0 or less would keep `Follow` from
    // ever reaching its end.
    const auto index = static_cast<std::size_t>(std::max(std::min(level, lastLevel), 0));
    if (lastLevel < 0 || index >= fTimes.size() || index >= fTimeSpan.size() || fTimeSpan[index] <= 0) {
        engine::LogWarning("{}: there is no usable slow motion of level {}", Owner().Path(), level);
        return Finish();
    }
    routine_ = Run(Follow(index));
}

engine::Task TimeSlow::Follow(std::size_t level) {
    // A length of 1 with steps of 0.25 evaluates the curve at 0, 0.25, 0.5 and 0.75.
    for (float elapsed = 0; elapsed < fTimes[level]; elapsed += fTimeSpan[level]) {
        if (!OwnsTimeScale()) {
            // Giving up the claim keeps a later `Finish` from overwriting the other owner's scale.
            slowed_ = false;
            co_return;
        }
        applied_ = curveTimeSpeeds[level].Evaluate(elapsed);
        engine::Time().SetScale(applied_);
        slowed_ = true;
        co_await engine::RealSeconds(fTimeSpan[level]);
    }
    Finish();
}

// A guide that opened meanwhile has stopped the game, and must find it stopped until it is closed.
bool TimeSlow::OwnsTimeScale() const {
    return !slowed_ || engine::Time().Scale() == applied_;
}

void TimeSlow::Finish() {
    routine_.Stop();
    // Must be read before the exchange, because `OwnsTimeScale` looks at `slowed_`.
    const bool owned = OwnsTimeScale();
    if (std::exchange(slowed_, false) && owned) engine::Time().SetScale(1);
}

}  // namespace torvi
