// The palette of the players' own categories keeps every text readable: white text on the
// background and the gradient, the dark accent on the accent.
#include "content/OurWordsPalette.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/draw/ColorMath.h"

namespace tells {
namespace {

constexpr double kMinContrast = 4.5;

TEST(OurWordsPaletteTest, EveryEntryKeepsTextContrastAtLeastFourAndAHalfToOne) {
    const Color white{1, 1, 1, 1};
    ASSERT_GE(OurWordsPalette::Size(), 8u);
    for (const OurWordsPalette::Entry& entry : OurWordsPalette::Entries()) {
        EXPECT_GE(ContrastRatio(white, entry.background), kMinContrast) << entry.name;
        EXPECT_GE(ContrastRatio(white, entry.gradient), kMinContrast) << entry.name;
        EXPECT_GE(ContrastRatio(entry.darkAccent, entry.accent), kMinContrast) << entry.name;
    }
}

TEST(OurWordsPaletteTest, EntriesHaveNamesOfTheirOwnAndOutsideIndicesFallBackToTheFirst) {
    std::set<std::string> names;
    for (const OurWordsPalette::Entry& entry : OurWordsPalette::Entries())
        EXPECT_TRUE(names.insert(entry.name).second) << entry.name;
    EXPECT_FALSE(OurWordsPalette::IsEntry(-1));
    EXPECT_FALSE(OurWordsPalette::IsEntry(static_cast<int>(OurWordsPalette::Size())));
    EXPECT_STREQ(OurWordsPalette::At(999).name, OurWordsPalette::Entries()[0].name);
    EXPECT_STREQ(OurWordsPalette::At(2).name, OurWordsPalette::Entries()[2].name);
}

}  // namespace
}  // namespace tells
