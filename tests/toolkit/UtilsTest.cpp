/*
 * Checks the list and string helpers: shuffling, rotating, sorting and capitalizing. The shuffle
 * tests use a seeded or scripted Random, so their draws repeat on each run and can be counted.
 */
#include "toolkit/Utils.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/TestContext.h"

namespace tells {
namespace {

TEST(UtilsTest, ShuffleOfEmptyOrSingleListDrawsNothing) {
    Random r(1);
    std::vector<int> empty, one{7};
    Utils::ShuffleList(empty, r);
    Utils::ShuffleList(one, r);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<int>{7});
    EXPECT_EQ(r.DrawCount(), 0);
}

TEST(UtilsTest, ShuffleFollowsTheDrawsFromTheEnd) {
    // i = 3: j = 0 swaps items 0 and 2; i = 2: j = 1 swaps item 1 with itself.
    Random r(1);
    r.ScriptInts({0, 1});
    std::vector<char> v{'A', 'B', 'C'};
    Utils::ShuffleList(v, r);
    EXPECT_EQ(v, (std::vector<char>{'C', 'B', 'A'}));
    EXPECT_EQ(r.DrawCount(), 2);
}

TEST(UtilsTest, ShuffleIsAPermutationWithEveryOrderReachable) {
    Random r(42);
    std::map<std::vector<int>, int> seen;
    // Six orders share 6000 shuffles, so each is expected about 1000 times. The standard deviation
    // is near 29, which makes the tolerance of 150 about five of them.
    for (int i = 0; i < 6000; ++i) {
        std::vector<int> v{1, 2, 3};
        Utils::ShuffleList(v, r);
        ++seen[v];
    }
    EXPECT_EQ(seen.size(), 6u);
    for (auto& [order, count] : seen) EXPECT_NEAR(count, 1000, 150);
}

TEST(UtilsTest, ShiftRotatesRight) {
    struct Case {
        int amount;
        std::vector<char> expected;
    };
    // Amount 1 brings the last item to the front, and amount 4 is a full turn that changes
    // nothing.
    for (const Case& c : {Case{0, {'A', 'B', 'C', 'D'}}, Case{1, {'D', 'A', 'B', 'C'}},
                          Case{2, {'C', 'D', 'A', 'B'}}, Case{4, {'A', 'B', 'C', 'D'}}}) {
        std::vector<char> v{'A', 'B', 'C', 'D'};
        Utils::ShiftList(v, c.amount);
        EXPECT_EQ(v, c.expected) << "amount " << c.amount;
    }
    // An empty list has no length to wrap the amount around, and must come back unchanged.
    std::vector<int> empty;
    Utils::ShiftList(empty, 3);
    EXPECT_TRUE(empty.empty());
}

TEST(UtilsTest, LazySortByRankIsDescendingAndStable) {
    struct P {
        std::string name;
        int score;
    };
    // a and c share rank 3 and must keep their input order, behind b with 5.
    std::vector<P> v{{"a", 3}, {"b", 5}, {"c", 3}, {"d", 1}};
    Utils::LazySortList(v, [](const P& p) { return p.score; });
    std::vector<std::string> names;
    for (auto& p : v) names.push_back(p.name);
    EXPECT_EQ(names, (std::vector<std::string>{"b", "a", "c", "d"}));
}

TEST(UtilsTest, LazySortByComparisonLeavesNoNegativeNeighbours) {
    std::vector<int> v{4, 1, 3, 1, 2};
    // A positive result means that a goes first: for 1 and 4 it is 4 - 1 = 3, so 1 precedes 4.
    Utils::LazySortList(v, [](int a, int b) { return b - a; });  // ascending
    EXPECT_EQ(v, (std::vector<int>{1, 1, 2, 3, 4}));
}

TEST(UtilsTest, UppercaseFirst) {
    struct Case {
        const char* in;
        const char* out;
    };
    // The accented letters take two bytes each in UTF-8, so changing the first byte alone would
    // not do. Empty text, a digit and a capital come back as they were.
    for (const Case& c :
         {Case{"ab", "Ab"}, Case{"", ""}, Case{"élodie", "Élodie"}, Case{"ça va", "Ça va"},
          Case{"9 lives", "9 lives"}, Case{"Already", "Already"}, Case{"ñu", "Ñu"}}) {
        EXPECT_EQ(Utils::UppercaseFirst(c.in), c.out);
    }
}

}  // namespace
}  // namespace tells
