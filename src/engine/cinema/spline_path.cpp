/*
 * Turns control points into a curve and measures it once into a table of samples, each with its
 * distance from the start. Lookups by distance search that table, interpolate between two
 * neighbours and only then go to world space, so the object may move without a new measurement.
 */
#include "engine/cinema/spline_path.h"

#include "engine/scene/scene.h"

namespace engine {
namespace {

constexpr int kSamplesPerSegment = 16;
/// Half the stretch over which a direction is measured.
constexpr float kDirectionReach = 0.05f;

}  // namespace

void SplinePath::Describe(Schema<SplinePath>& schema) {
    schema.Required("points", &SplinePath::points_).Check(&SplinePath::CheckPoints);
}

void SplinePath::CheckPoints() const {
    if (points_.size() < 2) throw Error("a path needs at least two points");
}

void SplinePath::OnCreate() {
    // Reading the first point below needs a list that is not empty.
    CheckPoints();
    samples_.push_back({0, points_.front()});
    for (int segment = 0; segment + 1 < std::ssize(points_); ++segment) {
        for (int step = 1; step <= kSamplesPerSegment; ++step) {
            const Vec3 point = Interpolate(segment, static_cast<float>(step) / kSamplesPerSegment);
            // `Length()` is the distance of the last sample so far, so the distances add up. Three
            // points make two segments and 33 samples.
            samples_.push_back({Length() + glm::distance(samples_.back().point, point), point});
        }
    }
}

// A uniform Catmull-Rom segment. The end points stand in for their own missing neighbours.
Vec3 SplinePath::Interpolate(int segment, float share) const {
    const auto point = [&](int offset) {
        return points_[std::clamp(segment + offset, 0, static_cast<int>(points_.size()) - 1)];
    };
    const Vec3 a = point(-1), b = point(0), c = point(1), d = point(2);
    const Vec3 cubic = 3.0f * (b - c) + d - a;
    const Vec3 square = 2.0f * a - 5.0f * b + 4.0f * c - d;
    // A share of 0 gives `b` and a share of 1 gives `c`, so neighbouring segments meet at their
    // common control point.
    return b + 0.5f * share * (c - a + share * (square + share * cubic));
}

Vec3 SplinePath::ControlPoint(int index) const {
    return Owner().ToWorld(points_.at(index));
}

Vec3 SplinePath::PointAt(float distance) const {
    if (samples_.empty() || distance <= 0) return ControlPoint(0);
    // Starting at the second sample guarantees that `after[-1]` exists.
    const auto after = std::ranges::lower_bound(samples_.begin() + 1, samples_.end(), distance, {}, &Sample::distance);
    if (after == samples_.end()) return Owner().ToWorld(points_.back());
    const Sample& before = after[-1];
    return Owner().ToWorld(Lerp(before.point, after->point, InverseLerp(before.distance, after->distance, distance)));
}

Vec3 SplinePath::DirectionAt(float distance) const {
    // Without the clamp, a distance far beyond an end would compare that end with itself and have
    // no direction. At 0 the stretch runs from 0 to 0.05.
    distance = std::clamp(distance, 0.0f, Length());
    return Normalized(PointAt(distance + kDirectionReach) - PointAt(distance - kDirectionReach));
}

}  // namespace engine
