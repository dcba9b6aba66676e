#include "engine/input/EditableText.h"

#include <gtest/gtest.h>

#include <string>

namespace tells {
namespace {

struct LimitCase {
    const char* name;
    int limit;
};

class EditableTextLimitTest : public ::testing::TestWithParam<LimitCase> {};

// Accented names are counted in letters, not bytes: each fits a limit of its own length, and
// nothing more gets in.
TEST_P(EditableTextLimitTest, AnAccentedNameFitsALimitOfItsLetterCount) {
    const LimitCase& c = GetParam();
    ASSERT_GT(std::string(c.name).size(),
              static_cast<std::size_t>(c.limit));  // more bytes than letters

    EditableText typed(c.limit);
    EXPECT_TRUE(typed.Insert(c.name));
    EXPECT_EQ(typed.Text(), c.name);
    EXPECT_EQ(typed.Length(), static_cast<std::size_t>(c.limit));
    EXPECT_FALSE(typed.Insert("x"));
    EXPECT_FALSE(typed.Insert("é"));
    EXPECT_EQ(typed.Text(), c.name);

    EditableText set(c.limit);
    set.Set(std::string(c.name) + "ÿz");
    EXPECT_EQ(set.Text(), c.name);

    EditableText tooSmall(c.limit - 1);
    tooSmall.Insert(c.name);
    EXPECT_EQ(tooSmall.Length(), static_cast<std::size_t>(c.limit - 1));
}

INSTANTIATE_TEST_SUITE_P(Names, EditableTextLimitTest,
                         ::testing::Values(LimitCase{"Zoë", 3}, LimitCase{"Chloé", 5},
                                           LimitCase{"Ñandú", 5}, LimitCase{"ÅÄÖ", 3},
                                           LimitCase{"Ångström-Éva", 12},
                                           LimitCase{"Zoe\u0308", 3},  // e + combining diaeresis
                                           LimitCase{"Çağla Şükrü", 11}));

TEST(EditableTextTest, BackspaceRemovesAWholeCharacter) {
    struct Case {
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {"Chloé", "Chlo"},
        {"Ñ", ""},
        {"Zoe\u0308", "Zo"},                           // the mark goes with its letter
        {"Ann\U0001F44D\U0001F3FD", "Ann"},            // an emoji with its skin tone
        {"\u2764\uFE0F", ""},                          // an emoji with its presentation selector
        {"a\U0001F468\u200D\U0001F469", "a"},          // a family is one character
        {"Jo\U0001F1EB\U0001F1F7", "Jo"},              // so is a flag
        {"\u0915\u094D\u0937\u093F", "\u0915\u094D"},  // Devanagari: ksi is two
    };
    for (const Case& c : cases) {
        EditableText text;
        text.Set(c.before);
        EXPECT_TRUE(text.Backspace()) << c.before;
        EXPECT_EQ(text.Text(), c.after) << c.before;
    }
    EditableText empty;
    EXPECT_FALSE(empty.Backspace());
    EXPECT_EQ(empty.Text(), "");
}

TEST(EditableTextTest, ControlCharactersAndBrokenBytesNeverGetIn) {
    EditableText text;
    EXPECT_TRUE(text.Insert("Jo\n\t\x1b[31m\x7f"));
    EXPECT_EQ(text.Text(), "Jo[31m");
    EXPECT_FALSE(text.Insert("\xC3"));  // half of a two-byte letter
    EXPECT_FALSE(text.Insert("\xFF\xFE"));
    text.Set("Ma\xE2\x28\xA1x");
    EXPECT_EQ(text.Text(), "Ma(x");
    EXPECT_FALSE(text.Insert("\r\n"));
    EXPECT_EQ(EditableText::CountCharacters("\u00E9\u0301"),
              1u);  // a mark on a letter adds nothing
}

// User-perceived characters: the limit counts what a player sees, whatever it is made of.
TEST(EditableTextTest, TheLimitCountsUserPerceivedCharacters) {
    struct Case {
        const char* text;
        std::size_t characters;
    };
    const Case cases[] = {
        {"Zoë", 3},
        {"Zoe\u0308", 3},
        {"\U0001F468\u200D\U0001F469\u200D\U0001F467\u200D\U0001F466", 1},  // family
        {"\U0001F44D\U0001F3FD", 1},                                        // skin tone
        {"\U0001F1EB\U0001F1F7\U0001F1EF\U0001F1F5", 2},                    // two flags
        {"\u0928\u092E\u0938\u094D\u0924\u0947", 4},                        // namaste
        {"\uD55C\uAD6D", 2},                                                // Korean
        {"\u1100\u1161\u11A8", 1},                                          // jamo syllable
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EditableText::CountCharacters(c.text), c.characters) << c.text;
        EditableText limited(static_cast<int>(c.characters));
        limited.Set(std::string(c.text) + "x");
        EXPECT_EQ(limited.Text(), c.text);
    }
}

// A character cannot grow without end: thousands of marks or skin tones stay a few.
TEST(EditableTextTest, ACharacterKeepsOnlyAFewMarks) {
    std::string zalgo = "A";
    for (int i = 0; i < 3000; ++i) zalgo += "\u0301";
    EditableText text(12);
    EXPECT_TRUE(text.Set(zalgo + "nn"));
    std::string kept = "A";
    for (int i = 0; i < EditableText::kMaxMarksPerCharacter; ++i) kept += "\u0301";
    EXPECT_EQ(text.Text(), kept + "nn");
    EXPECT_EQ(text.Length(), 3u);

    std::string tones = "\U0001F44D";
    for (int i = 0; i < 3000; ++i) tones += "\U0001F3FD";
    EXPECT_TRUE(text.Set(tones));
    EXPECT_LE(text.Text().size(), 4u + 4u * EditableText::kMaxMarksPerCharacter);

    std::string joined = "\U0001F468";
    for (int i = 0; i < 3000; ++i) joined += "\u200D\U0001F468";
    EXPECT_TRUE(text.Set(joined));
    EXPECT_LE(text.Text().size(), 4u * EditableText::kMaxCodePointsPerCharacter);
    EXPECT_NE(text.Text().substr(text.Text().size() - 3), "\u200D") << "no joiner left dangling";

    // Every accent of the five languages and of Vietnamese stays as typed.
    const std::string vietnamese = "Nguye\u0302\u0303n \u1EC7";
    EXPECT_TRUE(text.Set(vietnamese));
    EXPECT_EQ(text.Text(), vietnamese);
}

TEST(EditableTextTest, TheByteCapCutsBetweenCharacters) {
    EditableText text;
    text.SetByteLimit(10);
    EXPECT_TRUE(text.Set("\U0001F44D\U0001F3FDab"));  // 8 bytes of emoji, then two letters
    EXPECT_EQ(text.Text(), "\U0001F44D\U0001F3FDab");
    EXPECT_FALSE(text.Insert("c"));
    EXPECT_TRUE(text.Set("a\U0001F44D\U0001F3FDb\U0001F44D"));
    EXPECT_EQ(text.Text(), "a\U0001F44D\U0001F3FDb") << "never half an emoji";
}

TEST(EditableTextTest, SettingTheSameTextIsNoChangeAndNoLimitMeansNone) {
    EditableText text;
    EXPECT_FALSE(text.Set(""));
    EXPECT_TRUE(text.Set("Aurélie"));
    EXPECT_FALSE(text.Set("Aurélie"));
    const std::string longName(300, 'a');
    EXPECT_TRUE(text.Insert(longName));
    EXPECT_EQ(text.Length(), 307u);
    text.SetLimit(-4);
    EXPECT_EQ(text.Limit(), 0);
}

}  // namespace
}  // namespace tells
