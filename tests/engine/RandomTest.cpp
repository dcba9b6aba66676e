#include "engine/Random.h"

#include <gtest/gtest.h>

#include <set>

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

TEST(RandomTest, ScriptedDrawsComeFirstAndAreClampedIntoTheRange) {
    Random r(5);
    r.ScriptInts({0, 9, -4});
    r.ScriptValues({1.0f, 0.0f});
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
