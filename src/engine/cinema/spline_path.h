#pragma once

#include <vector>

#include "engine/scene/object.h"

namespace engine {

/// A smooth line through control points in its object's space. Places on it are given by distance from its start,
/// measured in that space, so whatever travels along it keeps an even pace.
class SplinePath : public Component {
public:
    static void Describe(Schema<SplinePath>& schema);

    /// True once its object has been active, which is when it measures itself.
    bool IsInitialised() const { return !samples_.empty(); }
    float Length() const { return samples_.empty() ? 0 : samples_.back().distance; }

    /// All three are in the world. Distances beyond the ends give the ends.
    Vec3 ControlPoint(int index) const;
    Vec3 PointAt(float distance) const;
    Vec3 DirectionAt(float distance) const;

private:
    struct Sample {
        float distance;
        Vec3 point;
    };

    void OnCreate() override;
    void CheckPoints() const;
    Vec3 Interpolate(int segment, float share) const;

    std::vector<Vec3> points_;
    std::vector<Sample> samples_;
};

}  // namespace engine
