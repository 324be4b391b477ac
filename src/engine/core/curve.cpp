/*
 * Sorts keys by time and blends between the two around the time asked for. The factories differ
 * only in the slopes they leave in the keys: zero for an ease, the slope of the joining line for a
 * linear curve.
 */
#include "engine/core/curve.h"

#include <algorithm>

namespace engine {

Curve::Curve(std::vector<Key> keys) : keys_(std::move(keys)) {
    std::ranges::stable_sort(keys_, {}, &Key::time);
}

Curve Curve::Linear(std::vector<Key> keys) {
    Curve curve(std::move(keys));
    for (std::size_t i = 1; i < curve.keys_.size(); ++i) {
        Key& from = curve.keys_[i - 1];
        Key& to = curve.keys_[i];
        from.outSlope = to.inSlope = to.time > from.time ? (to.value - from.value) / (to.time - from.time) : 0;
    }
    return curve;
}

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
    return Linear({{startTime, startValue}, {endTime, endValue}});
}

Curve Curve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    return Curve({{startTime, startValue}, {endTime, endValue}});
}

float Curve::Evaluate(float time) const {
    if (keys_.empty() || time >= Duration()) return LastValue();
    // Negated so that a NaN time ends here too. Past this line, `next` has a key before it and
    // `span` is above 0.
    if (!(time > keys_.front().time)) return FirstValue();

    const auto next = std::ranges::upper_bound(keys_, time, {}, &Key::time);
    const Key& from = *(next - 1);
    const Key& to = *next;
    const float span = to.time - from.time;
    const float s = (time - from.time) / span;
    // Zero slopes add nothing to the ease. With linear slopes from 0 to 1, s = 0.25 gives 0.15625
    // + 0.09375 = 0.25.
    const float bend = s * (1 - s) * (from.outSlope * (1 - s) - to.inSlope * s) * span;
    return from.value + (to.value - from.value) * (s * s * (3 - 2 * s)) + bend;
}

}  // namespace engine
