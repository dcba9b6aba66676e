/*
 * Checks the easing functions in two forms: the plain functions in Easing, and the Ease objects
 * that wrap them and are called with a progress. Ease objects share one contract, tested over the
 * whole list from AllEases: 0 at the start and exactly 1 at the end. Further tests pin single
 * values of the formulas, and use Range to sample a whole ease and find how far it leaves 0..1.
 */
#include "engine/motion/Easing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/motion/Curve.h"

namespace tells {
namespace {

// The largest and smallest values of an ease over t in 0..1.
std::pair<float, float> Range(const Ease& ease) {
    // Both bounds start at 0, so the smallest value, returned first, is at most 0. A first value
    // of 0 therefore means that no sample went below the start.
    float lo = 0, hi = 0;
    for (int i = 0; i <= 1000; ++i) {
        const float v = ease(i / 1000.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    return {lo, hi};
}

struct Named {
    std::string name;
    Ease ease;
};

// The list that the shared start and end test runs over. A new ease added here is held to the same
// contract, and its name shows up in the failure message.
std::vector<Named> AllEases() {
    return {{"Linear", Ease::Linear()},
            {"InQuad", Ease::InQuad()},
            {"OutQuad", Ease::OutQuad()},
            {"InOutQuad", Ease::InOutQuad()},
            {"InCubic", Ease::InCubic()},
            {"OutCubic", Ease::OutCubic()},
            {"InOutCubic", Ease::InOutCubic()},
            {"OutElastic", Ease::OutElastic()},
            {"OutElastic 0.4", Ease::OutElastic(0.4f)},
            {"OutElastic 2", Ease::OutElastic(2, 0.2f)},
            {"InBack", Ease::InBack()},
            {"OutBack", Ease::OutBack()},
            {"Curve", Ease::FromCurve(std::make_shared<Curve>(Curve::EaseInOut(0, 0, 1, 1)))},
            {"Default", Ease::Default()}};
}

TEST(EasingTest, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    for (const auto& [name, ease] : AllEases()) {
        // Compared exactly, not with EXPECT_FLOAT_EQ: a tween that ends on 0.9999999 would stop
        // just short of its goal.
        EXPECT_EQ(ease(0), 0.0f) << name;
        EXPECT_EQ(ease(1), 1.0f) << name;
        // Outside 0..1 the progress is clamped, so a late step lands on the goal.
        EXPECT_EQ(ease(-0.5f), 0.0f) << name;
        EXPECT_EQ(ease(1.5f), 1.0f) << name;
        // A progress that is not a number counts as finished, so it cannot leak into a position.
        EXPECT_EQ(ease(std::nanf("")), 1.0f) << name;
    }
}

TEST(EasingTest, PolynomialCurvesHaveTheirTextbookValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The InOut curves are checked on both sides of the middle. InOutQuad at 0.75 is 1 - 2 *
    // 0.25^2 = 0.875, and InOutCubic at 0.25 is 4 * 0.25^3 = 0.0625.
    const Case cases[] = {
        {Ease::Linear(), 0.3f, 0.3f},       {Ease::InQuad(), 0.5f, 0.25f},
        {Ease::OutQuad(), 0.5f, 0.75f},     {Ease::InOutQuad(), 0.25f, 0.125f},
        {Ease::InOutQuad(), 0.75f, 0.875f}, {Ease::InCubic(), 0.5f, 0.125f},
        {Ease::OutCubic(), 0.5f, 0.875f},   {Ease::InOutCubic(), 0.25f, 0.0625f},
        {Ease::InOutCubic(), 0.5f, 0.5f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(c.ease(c.t), c.expected) << "t = " << c.t;
}

TEST(EasingTest, ElasticOvershootGrowsWithItsAmplitude) {
    // At half a period the wave is at its trough: 1 - 2^-1.5 * (1 - 2a).
    const float decay = std::exp2(-1.5f);
    // With a = 1 the factor (1 - 2a) is -1, which gives about 1.354. With a = 2 it is -3, with a =
    // 0.5 it vanishes, and with a = 0 it is 1, so the value stays below the goal at about 0.646.
    EXPECT_FLOAT_EQ(Easing::OutElastic(0.15f, 1), 1 + decay);
    EXPECT_FLOAT_EQ(Easing::OutElastic(0.15f, 2), 1 + 3 * decay);
    EXPECT_FLOAT_EQ(Easing::OutElastic(0.15f, 0.5f), 1);
    EXPECT_FLOAT_EQ(Easing::OutElastic(0.15f, 0), 1 - decay);
    // The period sets where the trough falls.
    EXPECT_FLOAT_EQ(Easing::OutElastic(0.1f, 1, 0.2f), 1 + std::exp2(-1.0f));

    // The peak is a little higher than the 1.354 at half a period, because the decay is weaker
    // just before that point.
    EXPECT_NEAR(Range(Ease::OutElastic(1)).second, 1.373f, 0.002f);  // the classic peak
    EXPECT_GT(Range(Ease::OutElastic(2)).second, Range(Ease::OutElastic(1)).second);
    EXPECT_LE(Range(Ease::OutElastic(0.5f)).second, 1.0f);
    EXPECT_LE(Range(Ease::OutElastic(0)).second, 1.0f);
}

TEST(EasingTest, ElasticStartsSmoothlyForEveryAmplitude) {
    // A gentle settle must not jump towards the goal on the first frame.
    for (float amplitude : {0.0f, 0.3f, 0.5f, 1.0f, 2.0f}) {
        EXPECT_LT(Easing::OutElastic(0.001f, amplitude), 0.02f) << amplitude;
        EXPECT_GT(Easing::OutElastic(0.001f, amplitude), -0.02f) << amplitude;
    }
}

TEST(EasingTest, BackCurvesPullBackAboutTenPercent) {
    // Both come to 0.0877 beyond their end: InBack(0.5) is -0.0877 and OutBack(0.5) is 1.0877,
    // since one curve is the other turned round.
    EXPECT_FLOAT_EQ(Easing::InBack(0.5f), 0.25f * (2.70158f * 0.5f - 1.70158f));
    EXPECT_FLOAT_EQ(Easing::OutBack(0.5f), 1 + 0.25f * (1.70158f - 2.70158f * 0.5f));
    EXPECT_NEAR(Range(Ease::InBack()).first, -0.1f, 0.001f);
    EXPECT_NEAR(Range(Ease::OutBack()).second, 1.1f, 0.001f);
    // No overshoot, no pull-back.
    EXPECT_GE(Range(Ease::InBack(0)).first, 0.0f);
    EXPECT_LT(Range(Ease::InBack(3)).first, Range(Ease::InBack()).first);
}

TEST(EasingTest, ACurveEaseFollowsItsKeys) {
    auto curve = std::make_shared<Curve>(Curve{
        {0, 0, Curve::Interpolation::Linear}, {0.5f, 0.8f, Curve::Interpolation::Linear}, {1, 1}});
    const Ease ease = Ease::FromCurve(curve);
    // Half way along the first segment, 0 to 0.8. The next check is half way from 0.8 to 1.
    EXPECT_FLOAT_EQ(ease(0.25f), 0.4f);
    EXPECT_FLOAT_EQ(ease(0.75f), 0.9f);
    // Without a curve the ease falls back to linear.
    EXPECT_FLOAT_EQ(Ease::FromCurve(nullptr)(0.3f), 0.3f);
}

}  // namespace
}  // namespace tells
