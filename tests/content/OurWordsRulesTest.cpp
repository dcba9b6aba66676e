// The rules of a category of the players' own words, as the editor, a share code and a word
// list apply them: one table of names, one of words and hints, and the rules of a whole
// category.
#include "content/OurWordsRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/OurWordsPalette.h"

namespace tells {
namespace {

using OurWordsRules::Problem;

// Counts pieces, not bytes: 32 times "é" is 32 characters but 64 bytes, which is how the tests
// below tell a limit on characters from one on bytes.
std::string Repeat(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

// The words "Word 0", "Word 1" and so on are all different, and the name and emoji are valid, so
// the count is the only rule such a record can break until a test changes it.
OurWordsRecord WithWords(int count) {
    OurWordsRecord record;
    record.name = "Family words";
    record.emoji = "🦊";
    record.language = "EN_US";
    for (int i = 0; i < count; ++i) record.words.push_back({"Word " + std::to_string(i), "", {}});
    return record;
}

struct NameCase {
    const char* what;
    std::string name;
    Problem expected;
};

TEST(OurWordsRulesTest, NamesFollowTheRulesOfPlayersNames) {
    // Each taken name is met below in another form: "Food" in capitals and with a hidden
    // character, "Straße" as "STRASSE", since case folding turns ß into ss, and "Zoë" with its
    // accent as a separate code point.
    const std::vector<std::string> taken{"Food", "Straße", "Zoë's things"};
    // The family emoji looks like one character but is five code points and 18 bytes, so 24 of
    // them make 120 code points. They are refused although 24 plain letters pass: the length rule
    // looks at more than visible characters. Bytes that are not UTF-8 have no problem of their own
    // and are reported as NameNotOneLine.
    const NameCase cases[] = {
        {"a plain name", "Family words", Problem::None},
        {"a name in another script", "Семейные слова", Problem::None},
        {"emoji", "🍕🎉", Problem::None},
        {"right to left", "كلماتنا", Problem::None},
        {"empty", "", Problem::NameBlank},
        {"spaces only", "   ", Problem::NameBlank},
        {"invisible characters only", "\u200B\u2060\u00A0", Problem::NameBlank},
        {"24 characters", Repeat("a", 24), Problem::None},
        {"25 characters", Repeat("a", 25), Problem::NameTooLong},
        {"24 emoji of several code points each", Repeat("👨‍👩‍👧", 24),
         Problem::NameTooLong},
        {"a shipped name", "Food", Problem::NameTaken},
        {"the same name in another case", "FOOD", Problem::NameTaken},
        {"the same name after case folding", "STRASSE", Problem::NameTaken},
        {"the same name decomposed", "Zoe\u0308's things", Problem::NameTaken},
        {"the same name with a zero-width space", "Fo\u200Bod", Problem::NameTaken},
        {"a line break", "Family\nwords", Problem::NameNotOneLine},
        {"a tab", "Family\twords", Problem::NameNotOneLine},
        {"bytes that are not UTF-8", "Fam\xFFily", Problem::NameNotOneLine},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(OurWordsRules::CheckName(c.name, taken), c.expected) << c.what;
    }
}

// One row holds a word and its hint but a single expected problem, the first one found, with the
// word checked before the hint.
struct WordCase {
    const char* what;
    std::string word;
    std::string hint;
    Problem expected;
};

TEST(OurWordsRulesTest, WordsAreUniqueVisibleAndOneLineAndHintsOptional) {
    const std::vector<OurWord> words{{"Grandma's lasagne", "", {}}, {"Zoë", "", {}}};
    // A letter with 200 accents is one visible character but 201 code points, and must still be
    // too long. For repeats, case, the form of an accent and the number of spaces in a run do not
    // count.
    const WordCase cases[] = {
        {"a new word", "Uncle Bob's car", "", Problem::None},
        {"a new word with a hint", "The blue door", "At the end of our street", Problem::None},
        {"a word already there", "grandma's LASAGNE", "", Problem::WordRepeated},
        {"the same word decomposed", "Zoe\u0308", "", Problem::WordRepeated},
        {"the same word with runs of spaces", "Grandma's   lasagne", "", Problem::WordRepeated},
        {"a blank word", " \u200B ", "", Problem::WordBlank},
        {"32 characters", Repeat("é", 32), "", Problem::None},
        {"33 characters", Repeat("é", 33), "", Problem::WordTooLong},
        {"one letter with hundreds of accents", "a" + Repeat("\u0301", 200), "",
         Problem::WordTooLong},
        {"a word of two lines", "two\nlines", "", Problem::WordNotOneLine},
        {"a hint of 100 characters", "Kite", Repeat("x", 100), Problem::None},
        {"a hint of 101 characters", "Kite", Repeat("x", 101), Problem::HintTooLong},
        {"a hint of two lines", "Kite", "two\nlines", Problem::HintNotOneLine},
        {"a hint with a paragraph separator", "Kite", "one\u2029two", Problem::HintNotOneLine},
    };
    for (const WordCase& c : cases) {
        Problem problem = OurWordsRules::CheckWord(c.word, words);
        // The hint is looked at only when the word passes, so the rows about hints use words that
        // break no rule themselves.
        if (problem == Problem::None) problem = OurWordsRules::CheckHint(c.hint);
        EXPECT_EQ(problem, c.expected) << c.what;
    }
}

TEST(OurWordsRulesTest, AWordIsNotComparedWithItselfWhenItIsEdited) {
    const std::vector<OurWord> words{{"Kite", "", {}}, {"Moon", "", {}}};
    // The last argument is the index of the word being edited, which is left out of the
    // comparison. Without it, changing "Kite" to "KITE" would be refused as a repeat of itself.
    // "moon" still clashes with the word at index 1.
    EXPECT_EQ(OurWordsRules::CheckWord("KITE", words, 0), Problem::None);
    EXPECT_EQ(OurWordsRules::CheckWord("moon", words, 0), Problem::WordRepeated);
}

TEST(OurWordsRulesTest, ACategoryHoldsEightToThreeHundredWords) {
    // The counts sit on both sides of each limit, 7 and 8, then 300 and 301, so a limit that is
    // off by one fails here.
    const struct {
        int words;
        bool ok;
    } cases[] = {{0, false}, {7, false}, {8, true}, {150, true}, {300, true}, {301, false}};
    for (const auto& c : cases) {
        const auto findings = OurWordsRules::Check(WithWords(c.words), {});
        EXPECT_EQ(findings.empty(), c.ok) << c.words << " words";
    }
    // Index -1 marks a finding about the category as a whole; findings about a word carry its
    // index.
    EXPECT_EQ(OurWordsRules::Check(WithWords(7), {}),
              (std::vector<OurWordsRules::Finding>{{Problem::TooFewWords, -1}}));
    EXPECT_EQ(OurWordsRules::Check(WithWords(301), {}),
              (std::vector<OurWordsRules::Finding>{{Problem::TooManyWords, -1}}));
}

TEST(OurWordsRulesTest, CheckingACategoryNamesEachWordThatBreaksARule) {
    OurWordsRecord record = WithWords(10);
    // This repeats "Word 0" at index 0 in another case. Only the later of the two is reported, so
    // the finding names index 3.
    record.words[3].word = "word 0";
    record.words[7].hint = "two\nlines";
    record.name = "food";
    const auto findings = OurWordsRules::Check(record, {"Food"});
    // The order is part of the comparison: the name's finding first, then the words' by rising
    // index.
    EXPECT_EQ(findings, (std::vector<OurWordsRules::Finding>{{Problem::NameTaken, -1},
                                                             {Problem::WordRepeated, 3},
                                                             {Problem::HintNotOneLine, 7}}));
}

TEST(OurWordsRulesTest, TidyKeepsTheTextsAsTypedOnlyTrimmedAndComposed) {
    OurWordsRecord record = WithWords(8);
    // The end holds a zero-width space followed by a plain one, so trimming has to take off both
    // kinds together. The separate accent joins its letter, while the case and the inner space
    // stay as typed.
    record.name = "  Zoe\u0308's words\u200B ";
    record.words[0] = {" Cafe\u0301 ", "\u00A0a hint ", {}};
    const OurWordsRecord tidy = OurWordsRules::Tidy(record);
    EXPECT_EQ(tidy.name, "Zoë's words");
    EXPECT_EQ(tidy.words[0].word, "Café");
    EXPECT_EQ(tidy.words[0].hint, "a hint");
}

TEST(OurWordsRulesTest, TidyReplacesWhatThisBuildCannotShow) {
    OurWordsRecord record = WithWords(8);
    record.emoji = "not an emoji";
    // Size() is the first index past the last entry, the smallest one that has to fall back to 0.
    record.palette = static_cast<int>(OurWordsPalette::Size());
    record.language = "fr; rm -rf";
    const OurWordsRecord tidy = OurWordsRules::Tidy(record);
    EXPECT_EQ(tidy.emoji, OurWordsRules::kDefaultEmoji);
    EXPECT_EQ(tidy.palette, 0);
    EXPECT_EQ(tidy.language, "");

    // One emoji can be several code points: a heart with a variation selector, a family held
    // together by joiners, a flag of two regional indicators, a digit with a keycap, a thumb with
    // a skin tone.
    for (const std::string emoji :
         {"🦊", "❤️", "👨‍👩‍👧", "🇫🇷", "1️⃣", "👍🏽"})
        EXPECT_TRUE(OurWordsRules::IsOneEmoji(emoji)) << emoji;
    // The whole text must be exactly one emoji, so nothing at all, two foxes, or a symbol followed
    // by a letter fail.
    for (const std::string text : {"", "a", "🦊🦊", "★x"})
        EXPECT_FALSE(OurWordsRules::IsOneEmoji(text)) << text;
}

TEST(OurWordsRulesTest, AFreeNameAddsANumberWithinTheNamesLength) {
    EXPECT_EQ(OurWordsRules::FreeName("Kites", {"Food"}), "Kites");
    EXPECT_EQ(OurWordsRules::FreeName("Kites", {"kites"}), "Kites 2");
    // Numbers are tried from 2 upwards until one is free: 2 is taken, so 3 follows.
    EXPECT_EQ(OurWordsRules::FreeName("Kites", {"Kites", "Kites 2"}), "Kites 3");
    const std::string longest = Repeat("b", OurWordsRules::kNameCharacters);
    const std::string free = OurWordsRules::FreeName(longest, {longest});
    // The name is cut to make room for the number. With a limit of 24, 22 letters and the two
    // characters of " 2" come to 24 again.
    EXPECT_EQ(free, Repeat("b", OurWordsRules::kNameCharacters - 2) + " 2");
}

TEST(OurWordsRulesTest, EveryProblemHasAMessage) {
    // The list is kept by hand, without Problem::None, so a new problem is covered only once it is
    // added here.
    for (const Problem problem :
         {Problem::NameBlank, Problem::NameTooLong, Problem::NameTaken, Problem::NameNotOneLine,
          Problem::WordBlank, Problem::WordTooLong, Problem::WordRepeated, Problem::WordNotOneLine,
          Problem::HintTooLong, Problem::HintNotOneLine, Problem::TooFewWords,
          Problem::TooManyWords}) {
        EXPECT_STRNE(OurWordsRules::MessageKey(problem), "") << static_cast<int>(problem);
    }
}

}  // namespace
}  // namespace tells
