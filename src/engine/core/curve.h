#pragma once

#include <vector>

namespace engine {

/// A value over time, given by keys and joined by cubic segments. Outside its keys it holds the end values exactly,
/// so callers may compare the result with `==`.
class Curve {
public:
    struct Key {
        float time = 0;
        float value = 0;
        float inSlope = 0;
        float outSlope = 0;
    };

    Curve() = default;
    explicit Curve(std::vector<Key> keys);

    /// Straight lines between the keys, whose slopes are replaced.
    static Curve Linear(std::vector<Key> keys);
    static Curve Linear(float startTime, float startValue, float endTime, float endValue);
    /// 3s^2 - 2s^3 from one value to the other.
    static Curve EaseInOut(float startTime, float startValue, float endTime, float endValue);

    /// An empty curve gives 0.
    float Evaluate(float time) const;

    const std::vector<Key>& Keys() const { return keys_; }
    bool IsEmpty() const { return keys_.empty(); }
    /// The time of the last key.
    float Duration() const { return keys_.empty() ? 0 : keys_.back().time; }
    float FirstValue() const { return keys_.empty() ? 0 : keys_.front().value; }
    float LastValue() const { return keys_.empty() ? 0 : keys_.back().value; }

private:
    std::vector<Key> keys_;
};

}  // namespace engine
