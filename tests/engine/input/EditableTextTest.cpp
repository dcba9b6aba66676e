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
        {"Zoe\u0308", "Zo"},                             // the mark goes with its letter
        {"Ann\U0001F44D\U0001F3FD", "Ann"},              // an emoji with its skin tone
        {"\u2764\uFE0F", ""},                            // an emoji with its presentation selector
        {"a\U0001F468\u200D\U0001F469", "a\U0001F468"},  // the joiner goes with the last person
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
