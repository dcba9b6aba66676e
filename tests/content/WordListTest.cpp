// A plain word list file becomes a category: one word per line with an optional "| hint",
// named after the file, with the lines the rules refuse passed over and counted; a list too
// short or too long cannot be kept as it is (an editor may still open on it), and a file that
// is not text gives nothing.
#include "content/WordList.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "content/OurWordsRules.h"
#include "support/TestContext.h"

namespace tells {
namespace {

// The lines differ from one another, so the rule against repeats drops none of them, and each ends
// in a newline, so more lines can be appended straight after.
std::string Lines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += "Word " + std::to_string(i) + "\n";
    return text;
}

TEST(WordListTest, ReadsOneWordALineWithOptionalHints) {
    // A UTF-8 byte order mark opens the text and the line ends are mixed, so the exact matches
    // below fail if the mark, a carriage return or outer spaces stay in a word. A line splits at
    // its first bar, which leaves the second bar of "Uncle Bob" inside the hint. The e followed by
    // U+0308 has to come back as one composed letter.
    const std::string text =
        "\xEF\xBB\xBF"
        "Grandma's lasagne | Sunday lunch\r\n"
        "  The blue door  \r\n"
        "\n"
        "Zoe\u0308 |\r\n"
        "Uncle Bob | his car | the red one\n" +
        Lines(5);
    const WordList::Read read = WordList::Parse(text, "family_words", "FR", "Our words");
    ASSERT_TRUE(read.Ok()) << read.messageKey;
    const OurWordsRecord& record = *read.record;
    EXPECT_EQ(record.name, "family words");
    EXPECT_EQ(record.language, "FR");
    EXPECT_EQ(record.emoji, OurWordsRules::kDefaultEmoji);
    // Four worded lines plus the five of Lines(5) make nine; the blank line adds neither a word
    // nor a skipped line.
    ASSERT_EQ(record.words.size(), 9u);
    EXPECT_EQ(record.words[0].word, "Grandma's lasagne");
    EXPECT_EQ(record.words[0].hint, "Sunday lunch");
    EXPECT_EQ(record.words[1].word, "The blue door");
    EXPECT_EQ(record.words[1].hint, "");
    EXPECT_EQ(record.words[2].word, "Zoë");
    EXPECT_EQ(record.words[3].word, "Uncle Bob");
    EXPECT_EQ(record.words[3].hint, "his car | the red one");
    EXPECT_EQ(read.skipped, 0);
}

TEST(WordListTest, LinesTheRulesRefuseArePassedOverAndCounted) {
    // "word 3" differs from the "Word 3" of Lines(8) in case alone and still counts as a repeat.
    // U+200B is a zero-width space, so the last line looks empty: four lines follow the eight good
    // ones, but three are counted.
    const std::string text = Lines(8) + "word 3\n" + std::string(40, 'x') + "\n" + "Kite | " +
                             std::string(200, 'h') + "\n" + "\u200B\n";
    const WordList::Read read = WordList::Parse(text, "Mixed", "EN_US", "Our words");
    ASSERT_TRUE(read.record);
    EXPECT_EQ(read.record->words.size(), 8u);
    EXPECT_EQ(read.skipped, 3) << "a repeat, a word too long, a hint too long; the blank line "
                                  "is no word at all";
}

TEST(WordListTest, AListOutsideEightToThreeHundredWordsCannotBeKeptAsItIs) {
    // Ok() and the record are separate answers: seven words give a message key and a record that
    // still holds all seven.
    const WordList::Read shorter = WordList::Parse(Lines(7), "Short", "EN_US", "x");
    EXPECT_FALSE(shorter.Ok());
    EXPECT_EQ(shorter.messageKey, OurWordsRules::MessageKey(OurWordsRules::Problem::TooFewWords));
    EXPECT_EQ(shorter.record->words.size(), 7u);
    EXPECT_TRUE(WordList::Parse(Lines(300), "Full", "EN_US", "x").Ok());
    const WordList::Read longer = WordList::Parse(Lines(5000), "Long", "EN_US", "x");
    EXPECT_FALSE(longer.Ok());
    EXPECT_EQ(longer.messageKey, OurWordsRules::MessageKey(OurWordsRules::Problem::TooManyWords));
    // Read as far as one word past the most, for an editor to open on.
    ASSERT_TRUE(longer.record);
    EXPECT_EQ(longer.record->words.size(), static_cast<std::size_t>(OurWordsRules::kMaxWords) + 1);
}

TEST(WordListTest, ANameTheRulesRefuseGivesWayToTheFallback) {
    EXPECT_EQ(WordList::Parse(Lines(8), "   ", "EN_US", "Our words").record->name, "Our words");
    // A long name is cut to kNameCharacters instead of being swapped for the fallback, which
    // serves the blank name above.
    const std::string longName(60, 'n');
    EXPECT_EQ(WordList::Parse(Lines(8), longName, "EN_US", "Our words").record->name,
              std::string(OurWordsRules::kNameCharacters, 'n'));
}

TEST(WordListTest, AFileThatIsNotTextOrTooLargeIsRefused) {
    test::TempDir dir;
    const auto binary = dir.Path() / "picture.txt";
    // The extension says text, so the refusal has to come from the bytes. The stream is a
    // temporary that closes at the end of its statement, so the file is complete before ReadFile
    // opens it.
    std::ofstream(binary, std::ios::binary) << std::string("\x89PNG\r\n\x1a\n\xff\xfe", 10);
    EXPECT_EQ(WordList::ReadFile(binary, "EN_US", "x").messageKey, "WordListNotText");

    const auto large = dir.Path() / "large.txt";
    std::ofstream(large, std::ios::binary) << std::string(WordList::kMaxFileBytes + 1, 'a');
    EXPECT_EQ(WordList::ReadFile(large, "EN_US", "x").messageKey, "WordListTooLarge");

    EXPECT_EQ(WordList::ReadFile(dir.Path() / "missing.txt", "EN_US", "x").messageKey,
              "WordListUnreadable");

    const auto list = dir.Path() / "Our trip.txt";
    std::ofstream(list, std::ios::binary) << Lines(10);
    // The fallback "x" would show up as the name if the file name without its extension were not
    // used.
    const WordList::Read read = WordList::ReadFile(list, "ES", "x");
    ASSERT_TRUE(read.record);
    EXPECT_EQ(read.record->name, "Our trip");
    EXPECT_EQ(read.record->words.size(), 10u);
}

}  // namespace
}  // namespace tells
