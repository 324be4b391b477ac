/*
 * Pins down the conventions and edge cases of the number helpers that other code builds on: the
 * sense and range of angles, rounding, time counted in whole steps, curve ends and random ranges.
 * Exact comparisons are used where the value itself is the promise, and tolerances where rounding
 * is expected.
 */
#include "engine/core/maths.h"

#include <set>

#include <gmock/gmock.h>

#include "engine/core/clock.h"
#include "engine/core/curve.h"
#include "engine/core/error.h"
#include "engine/core/random.h"

namespace engine {
namespace {

void ExpectNear(Vec3 actual, Vec3 expected) {
    EXPECT_LT(glm::distance(actual, expected), 1e-3f) << actual.x << ", " << actual.y << ", " << actual.z;
}

TEST(Maths, APositiveYawTurnsForwardToRight) {
    ExpectNear(FromEuler({0, 90, 0}) * kForward, kRight);
    ExpectNear(FromEuler({90, 0, 0}) * kForward, -kUp);
    // Angles come back from 0 up to 360: -20 reads as 340 and -140 as 220.
    ExpectNear(ToEuler(FromEuler({-20, -140, 35})), {340, 220, 35});
    // Looking straight down, yaw and roll turn about the same axis, so the whole turn is given as
    // yaw.
    ExpectNear(ToEuler(FromEuler({90, 30, 0})), {90, 30, 0});
    ExpectNear(ToEuler(LookRotation(-kRight)), {0, 270, 0});
    // Opposite directions leave the axis of the turn open, and a cross product of them would be
    // zero.
    ExpectNear(FromToRotation(kRight, -kRight) * kRight, -kRight);
    EXPECT_EQ(DeltaAngle(359, 1), 2);
}

TEST(Maths, ConversionsAreDefinedForEveryInput) {
    // Halves go to the even neighbour.
    EXPECT_EQ(RoundToInt(2.5), 2);
    EXPECT_EQ(RoundToInt(3.5), 4);
    EXPECT_EQ(TruncateToInt(NAN), 0);
    EXPECT_EQ(FloorToInt(1e30), INT32_MAX);
    EXPECT_THROW(Divide(1, 0), Error);
}

TEST(FixedTime, ASpanOfWholeStepsMeetsItsIntervalOnItsLastStep) {
    const struct {
        std::int64_t from;
        std::int64_t steps;
        float interval;
    } cases[] = {
        {76, 30, 0.6f},  // 2.12f - 1.52f would be 0.5999999f
        {0, 30, 0.6f},
        {80, 750, 15},
        {1'000'000'000, 50, 1},  // after many hours, where a float reading moves by whole steps
    };
    for (const auto& c : cases) {
        const FixedTime from = FixedTime::OfSteps(c.from);
        EXPECT_GE(FixedTime::OfSteps(c.from + c.steps) - from, c.interval) << c.from << " + " << c.steps;
        EXPECT_LT(FixedTime::OfSteps(c.from + c.steps - 1) - from, c.interval) << c.from << " + " << c.steps;
    }
    FixedTime span;
    for (int step = 0; step < 30; ++step) ++span;
    EXPECT_EQ(span.Seconds(), 0.6f);
}

TEST(Curve, HoldsItsEndValuesExactly) {
    const Curve curve = Curve::EaseInOut(0, 0.7f, 0.3f, 0.1f);
    EXPECT_EQ(curve.Evaluate(-1), 0.7f);
    EXPECT_EQ(curve.Evaluate(0), 0.7f);
    EXPECT_EQ(curve.Evaluate(0.3f), 0.1f);
    EXPECT_EQ(curve.Evaluate(99), 0.1f);
    // A quarter of the way, 3t² - 2t³ is 0.1875 - 0.03125 = 0.15625.
    EXPECT_NEAR(curve.Evaluate(0.075f), 0.7f - 0.6f * 0.15625f, 1e-6);
    // With no length to divide by, the end value wins.
    EXPECT_EQ(Curve::EaseInOut(0, 1, 0, 5).Evaluate(0), 5);
    EXPECT_NEAR(Curve::Linear(0, 0, 2, 10).Evaluate(0.5f), 2.5f, 1e-6);
}

TEST(Random, LeavesOutTheUpperBound) {
    Random random(7);
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) seen.insert(random.Next(-1, 2));
    EXPECT_THAT(seen, ::testing::ElementsAre(-1, 0, 1));
    // An empty range gives its bound.
    EXPECT_EQ(random.Next(4, 4), 4);
}

}  // namespace
}  // namespace engine
