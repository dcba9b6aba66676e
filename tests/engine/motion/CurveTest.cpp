/*
 * Checks that a Curve, built from keys or from one of its factory functions, gives the right value
 * when called with a time. Between two keys the left key decides how the value travels, and
 * outside the keys the nearest end value holds. The tests also cover key order, keys added later,
 * and keys with values that are not finite.
 */
#include "engine/motion/Curve.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/Log.h"

namespace tells {
namespace {

using Interpolation = Curve::Interpolation;

TEST(CurveTest, LinearKeysInterpolateAndHoldOutsideTheirRange) {
    const Curve c = Curve::Linear(1, 10, 3, 30);
    // A quarter of the way from time 1 to time 3, so 10 + 0.25 * 20 = 15.
    EXPECT_FLOAT_EQ(c(1.5f), 15);
    EXPECT_FLOAT_EQ(c(2), 20);
    EXPECT_FLOAT_EQ(c(0), 10);
    EXPECT_FLOAT_EQ(c(9), 30);
    EXPECT_FLOAT_EQ(c.StartTime(), 1);
    EXPECT_FLOAT_EQ(c.EndTime(), 3);
}

TEST(CurveTest, TwoSmoothKeysEaseInAndOut) {
    const Curve c = Curve::EaseInOut(0, 0, 1, 1);
    EXPECT_FLOAT_EQ(c(0.25f), 0.15625f);  // 3t^2 - 2t^3
    EXPECT_FLOAT_EQ(c(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(c(0.75f), 0.84375f);
}

TEST(CurveTest, SmoothSegmentsNeverOvershootTheirKeys) {
    // A steep rise into a flat top: a naive spline would bulge above 1 after the second key.
    const Curve c{{0, 0}, {0.1f, 0.9f}, {1, 1}};
    float last = c(0);
    for (int i = 1; i <= 1000; ++i) {
        const float v = c(i / 1000.0f);
        EXPECT_GE(v, last - 1e-6f) << "at " << i / 1000.0f;
        EXPECT_LE(v, 1.0f);
        last = v;
    }
    EXPECT_FLOAT_EQ(c(0.1f), 0.9f);
    // A peak key stays the peak.
    const Curve peak{{0, 0}, {0.5f, 1}, {1, 0}};
    for (int i = 0; i <= 100; ++i) EXPECT_LE(peak(i / 100.0f), 1.0f);
}

TEST(CurveTest, ConstantKeysStepAndKeysAtOneTimeMakeAJump) {
    const Curve steps{{0, 1, Interpolation::Constant}, {0.5f, 2, Interpolation::Constant}, {1, 3}};
    EXPECT_FLOAT_EQ(steps(0.49f), 1);
    // A key's own value counts from exactly its time on, so the step falls at 0.5 and not after
    // it.
    EXPECT_FLOAT_EQ(steps(0.5f), 2);
    EXPECT_FLOAT_EQ(steps(0.99f), 2);

    const Curve jump{{0, 0, Interpolation::Linear},
                     {0.5f, 0, Interpolation::Linear},
                     {0.5f, 1, Interpolation::Linear},
                     {1, 1}};
    EXPECT_FLOAT_EQ(jump(0.4f), 0);
    // Of two keys at one time, the later one in the list wins at that time.
    EXPECT_FLOAT_EQ(jump(0.5f), 1);
    EXPECT_FLOAT_EQ(jump(0.6f), 1);
}

TEST(CurveTest, KeysAreSortedAndAddedInPlace) {
    Curve c{{1, 10, Interpolation::Linear}, {0, 0, Interpolation::Linear}};
    EXPECT_FLOAT_EQ(c(0.5f), 5);
    c.AddKey({0.5f, 0, Interpolation::Linear});
    ASSERT_EQ(c.Keys().size(), 3u);
    EXPECT_FLOAT_EQ(c.Keys()[1].time, 0.5f);
    // The new key bends the line: 0.75 is now half way from 0 to 10, where the two old keys alone
    // would give 7.5.
    EXPECT_FLOAT_EQ(c(0.75f), 5);
}

TEST(CurveTest, EmptyAndBrokenCurvesGiveSafeValues) {
    EXPECT_FLOAT_EQ(Curve{}(0.5f), 0);
    EXPECT_FLOAT_EQ(Curve::Constant(4)(-3), 4);
    EXPECT_FLOAT_EQ(Curve::Constant(4)(std::nanf("")), 4);

    LogCapture log;
    const Curve c{{0, 0, Interpolation::Linear},
                  {std::nanf(""), 5},
                  {1, 2, Interpolation::Linear},
                  {0.5f, INFINITY}};
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "dropped 2 key(s)"));
    ASSERT_EQ(c.Keys().size(), 2u);
    // Only (0, 0) and (1, 2) are left, so half way gives 1.
    EXPECT_FLOAT_EQ(c(0.5f), 1);
}

}  // namespace
}  // namespace tells
