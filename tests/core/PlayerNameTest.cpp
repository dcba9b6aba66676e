/*
 * Pins down how PlayerName treats a typed name: what it keeps for display, when two names mean the
 * same player, and when a name shows anything at all. ComparisonKey ties these rules together,
 * since two names clash when their keys are equal, while a name that shows nothing has the empty
 * key and clashes with none. The tables write invisible and combining characters as escapes, so
 * they can be told apart in the source.
 */
#include "core/PlayerName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tells {
namespace {

TEST(PlayerNameTest, TidyKeepsWhatWasTypedWithoutItsInvisibleEndsAndComposed) {
    struct Case {
        const char* typed;
        const char* tidied;
    };
    // Stripping touches the ends, while composition also works inside: Zoe followed by the
    // combining mark U+0308 comes back with the single letter U+00EB.
    const Case cases[] = {
        {"Ann", "Ann"},
        {"  Ann ", "Ann"},
        {"\u00A0Ann\u3000", "Ann"},
        {"Ann\u200B", "Ann"},
        {"\u200B\u200DAnn", "Ann"},
        {"Zoe\u0308", "Zo\u00EB"},
        {"Ann  Lee", "Ann  Lee"},          // what is inside stays
        {"\u2764\uFE0F", "\u2764\uFE0F"},  // an emoji keeps its presentation selector
        {"Jo \U0001F44D\U0001F3FD", "Jo \U0001F44D\U0001F3FD"},
        {"\u05D3\u05E0\u05D4 ", "\u05D3\u05E0\u05D4"},
        {"   ", ""},
        {"\u200B", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(PlayerName::Tidy(c.typed), c.tidied) << c.typed;
}

TEST(PlayerNameTest, NamesThatReadTheSameAreTheSamePlayer) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    // The key folds more than Tidy does: case in several alphabets, ß to ss, and a run of spaces
    // to one. A space still counts, so Ann Lee and AnnLee stay two players.
    const Case cases[] = {
        {"Ann", "ann", true},
        {"Ann", "ANN", true},
        {"Ann", " Ann", true},
        {"Ann", "Ann ", true},
        {"Ann", "Ann\u200B", true},
        {"Ann", "A\u200Bnn", true},
        {"Zoe\u0308", "Zo\u00EB", true},
        {"ZOË", "zoë", true},
        {"Straße", "STRASSE", true},
        {"Ann Lee", "Ann\u00A0Lee", true},
        {"Ann Lee", "Ann   Lee", true},
        {"\u0421\u0430\u0448\u0430", "\u0421\u0410\u0428\u0410", true},              // Cyrillic
        {"\u03A3\u03BF\u03C6\u03AF\u03B1", "\u03C3\u03BF\u03C6\u03AF\u03B1", true},  // Greek
        {"\u2764\uFE0F", "\u2764", true},
        {"Ann", "Anne", false},
        {"Ann Lee", "AnnLee", false},
        {"Zoe", "Zoë", false},
        {"\U0001F44D", "\U0001F44D\U0001F3FD", false},  // a skin tone is a different emoji
        {"\u05D3\u05E0\u05D4", "\u05D3\u05E0", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlayerName::ComparisonKey(c.a) == PlayerName::ComparisonKey(c.b), c.same)
            << c.a << " / " << c.b;
        // For a pair, uniqueness must be the exact opposite of equal keys. This holds here because
        // no name in the table has an empty key.
        EXPECT_EQ(PlayerName::AreUnique({c.a, c.b}), !c.same) << c.a << " / " << c.b;
    }
}

TEST(PlayerNameTest, ANameMustShowSomething) {
    for (const char* blank : {"", " ", "   ", "\u200B", "\u3000", "\u00A0", "\u200D", "\uFE0F",
                              "\u3164", "\u0301", "\t"}) {
        EXPECT_FALSE(PlayerName::IsVisible(blank)) << blank;
        EXPECT_EQ(PlayerName::ComparisonKey(blank), "") << blank;
    }
    for (const char* name : {"A", "7", "\u05D0", "\u0627", "\u4E2D", "\U0001F984", "?", "\u0915"})
        EXPECT_TRUE(PlayerName::IsVisible(name)) << name;
}

TEST(PlayerNameTest, UniquenessLeavesEmptyAndBlankNamesToTheirOwnRule) {
    EXPECT_TRUE(PlayerName::AreUnique({"Ann", "", "", "Ben"}));
    EXPECT_TRUE(PlayerName::AreUnique({"Ann", " ", "\u200B", "Ben"}));
    // Case and the trailing space both drop out of the key, so the last two names clash.
    EXPECT_FALSE(PlayerName::AreUnique({"Ann", "Ben", "ben "}));
    EXPECT_TRUE(PlayerName::AreUnique({}));
}

}  // namespace
}  // namespace tells
