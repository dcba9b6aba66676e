/*
 * Checks the seeded generator behind Range and Value: its bounds, its repeatability and the
 * scripted draws that tests can queue ahead of it. Fixed seeds make each run see the same numbers,
 * so a failure here can be repeated.
 */
#include "engine/Random.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace tells {
namespace {

TEST(RandomTest, IntegerRangeExcludesTheTopAndHitsEveryValue) {
    Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = r.Range(2, 6);
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 6);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{2, 3, 4, 5}));
}

TEST(RandomTest, EmptyRangeAnswersItsStart) {
    Random r(1);
    EXPECT_EQ(r.Range(3, 3), 3);
    // A reversed range counts as empty too, so the answer is the first argument and not the
    // smaller one.
    EXPECT_EQ(r.Range(5, 2), 5);
}

TEST(RandomTest, ValueStaysInTheClosedUnitInterval) {
    Random r(3);
    for (int i = 0; i < 10000; ++i) {
        float v = r.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
    }
}

TEST(RandomTest, SameSeedSameSequence) {
    Random a(99), b(99);
    for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

// The draws of seed 7, as libstdc++'s uniform_int_distribution makes them from a 64-bit
// Mersenne Twister: the desktop and the browser build (libc++) deal the same game for a seed.
TEST(RandomTest, ASeedDrawsTheSameNumbersOnEveryPlatform) {
    // All draws below come from one generator, so changing their order or number changes the later
    // expected values.
    Random random(7);
    std::vector<int> small, wide;
    for (int i = 0; i < 6; ++i) small.push_back(random.Range(0, 5));
    for (int i = 0; i < 3; ++i) wide.push_back(random.Range(-1000, 1001));
    EXPECT_EQ(small, (std::vector<int>{3, 4, 0, 4, 0, 0}));
    EXPECT_EQ(wide, (std::vector<int>{665, 802, -486}));
    // Value is a whole number of steps of 1/2^24. Such numerators fit a float exactly and dividing
    // by a power of two adds no rounding, so exact comparison works.
    constexpr float kSteps = 1 << 24;
    EXPECT_EQ(random.Value(), 12044459 / kSteps);
    EXPECT_EQ(random.Value(), 12679298 / kSteps);
    EXPECT_EQ(random.Value(), 10002388 / kSteps);
}

TEST(RandomTest, ScriptedDrawsComeFirstAndAreClampedIntoTheRange) {
    Random r(5);
    r.ScriptInts({0, 9, -4});
    r.ScriptValues({1.0f, 0.0f});
    // Range(0, 4) turns the scripted 9 into 3, the highest value it can return, and Range(1, 4)
    // turns -4 into 1. Scripted draws count as draws: three ints and two values make five.
    EXPECT_EQ(r.Range(0, 4), 0);
    EXPECT_EQ(r.Range(0, 4), 3);
    EXPECT_EQ(r.Range(1, 4), 1);
    EXPECT_EQ(r.Value(), 1.0f);
    EXPECT_EQ(r.Value(), 0.0f);
    EXPECT_FALSE(r.HasScript());
    EXPECT_EQ(r.DrawCount(), 5);
}

}  // namespace
}  // namespace tells
