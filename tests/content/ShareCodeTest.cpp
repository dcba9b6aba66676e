// The share code carries a whole category from one device to another: every script and emoji
// comes back byte for byte, and a code that was cut short, changed, or is not a code at all is
// refused with its reason.
#include "content/ShareCode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/OurWordsRules.h"

namespace tells {
namespace {

using ShareCode::Error;

/// Words in the scripts the name rules cover, emoji of every kind, and hints in them too.
OurWordsRecord EveryScript() {
    OurWordsRecord record;
    record.name = "Zoë's 家族 🎉";
    record.emoji = "👨‍👩‍👧‍👦";
    // The palette and the language are set to definite values so that a field lost on the way
    // would show as a difference.
    record.palette = 4;
    record.language = "FR";
    const std::vector<std::pair<std::string, std::string>> words{
        {"Zoë Ångström", "Latin with accents"},
        {"Саша Петров", "Кириллица"},
        {"Σοφία", ""},
        {"דנה כהן", "עברית"},
        {"محمد علي", "العربية"},
        {"प्रिया शर्मा", "देवनागरी"},
        {"王小明", "汉字"},
        {"さくら 佐藤", ""},
        {"김민준", "한글"},
        {"👨‍👩‍👧‍👦 Fam", "a family joined by zero-width joiners"},
        {"👍🏽👋🏿", "skin tones"},
        {"🇫🇷🇯🇵", "flags"},
        {"🧑🏿‍🚀", ""},
        {"Ana ❤️", "a heart with its presentation selector"},
        {"Łukasz Ćwik", "Polish"},
        {"Straße | Weg", "a bar inside a word"},
    };
    // Each word entry has a third field, left empty here; ExpectSame does not compare it.
    for (const auto& [word, hint] : words) record.words.push_back({word, hint, {}});
    return record;
}

// Builds `count` distinct words, "Word 0" onwards, all with the same hint. Callers pick the count
// to land inside the word limits or just beyond them.
OurWordsRecord Numbered(int count, const std::string& hint = "") {
    OurWordsRecord record;
    record.name = "Numbers";
    record.emoji = "🔢";
    record.language = "EN_US";
    for (int i = 0; i < count; ++i) record.words.push_back({"Word " + std::to_string(i), hint, {}});
    return record;
}

void ExpectSame(const OurWordsRecord& a, const OurWordsRecord& b) {
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.emoji, b.emoji);
    EXPECT_EQ(a.palette, b.palette);
    EXPECT_EQ(a.language, b.language);
    // The size check is fatal so that the loop cannot index past the shorter list. It only leaves
    // this helper, so the calling test goes on.
    ASSERT_EQ(a.words.size(), b.words.size());
    for (std::size_t i = 0; i < a.words.size(); ++i) {
        EXPECT_EQ(a.words[i].word, b.words[i].word) << i;
        EXPECT_EQ(a.words[i].hint, b.words[i].hint) << i;
    }
}

TEST(ShareCodeTest, EveryScriptAndEmojiComesBackByteForByte) {
    // Tidied first, because the decoded record is compared with this exact value and has to be in
    // the form the rules accept.
    const OurWordsRecord record = OurWordsRules::Tidy(EveryScript());
    // Decoding applies the same rules, so a record with a finding would be refused for a reason
    // that has nothing to do with the encoding.
    ASSERT_TRUE(OurWordsRules::Check(record, {}).empty());
    const std::string code = ShareCode::Encode(record);
    const ShareCode::Decoded decoded = ShareCode::Decode(code);
    ASSERT_EQ(decoded.error, Error::None);
    ASSERT_TRUE(decoded.record);
    ExpectSame(*decoded.record, record);
}

TEST(ShareCodeTest, TheCodeUsesOnlyAnAlphabetSafeInAnAddressAndInAQrCodesAlphanumericMode) {
    const std::string code = ShareCode::Encode(OurWordsRules::Tidy(EveryScript()));
    ASSERT_TRUE(code.starts_with(ShareCode::kPrefix));
    for (const char c : code) {
        // Capital letters and 2 to 7 are the usual Base32 alphabet, and the dash is allowed as
        // well. A lower-case letter would force a QR code out of its alphanumeric mode and make it
        // larger.
        const bool safe = (c >= 'A' && c <= 'Z') || (c >= '2' && c <= '7') || c == '-';
        EXPECT_TRUE(safe) << "'" << c << "' in " << code;
    }
}

TEST(ShareCodeTest, TheLargestCategoryComesBackWhole) {
    // The most words allowed, each with a hint of full length, must still fit under the decoder's
    // size limit; otherwise a category the rules accept could not be shared.
    const OurWordsRecord record =
        Numbered(OurWordsRules::kMaxWords, std::string(OurWordsRules::kHintCharacters, 'h'));
    const ShareCode::Decoded decoded = ShareCode::Decode(ShareCode::Encode(record));
    ASSERT_EQ(decoded.error, Error::None);
    ExpectSame(*decoded.record, record);
}

TEST(ShareCodeTest, ACodeAsAChatAppOrAPersonRetypedItIsRead) {
    const OurWordsRecord record = Numbered(8);
    const std::string code = ShareCode::Encode(record);
    std::string wrapped;
    for (std::size_t i = 0; i < code.size(); ++i) {
        // Every third character, starting with the very first, is lowered, so the prefix is
        // affected too. Digits and dashes come through tolower unchanged.
        wrapped += static_cast<char>(i % 3 == 0 ? std::tolower(code[i]) : code[i]);
        // A line break follows each run of 40 characters, at i = 39, 79 and so on. The decoder has
        // to drop these as well as the spaces around the text.
        if (i % 40 == 39) wrapped += "\r\n";
    }
    const ShareCode::Decoded decoded = ShareCode::Decode("  " + wrapped + " \n");
    ASSERT_EQ(decoded.error, Error::None);
    ExpectSame(*decoded.record, record);
}

TEST(ShareCodeTest, EveryCutOfACodeIsRefusedAsIncomplete) {
    const std::string code = ShareCode::Encode(Numbered(12, "a hint"));
    const std::size_t body = ShareCode::kPrefix.size();
    // Runs from the bare prefix up to one character short of the whole code. Cuts inside the
    // prefix are left out, as such text may no longer be recognisable as a code.
    for (std::size_t length = body; length < code.size(); ++length) {
        const ShareCode::Decoded decoded = ShareCode::Decode(code.substr(0, length));
        EXPECT_FALSE(decoded.record) << length;
        EXPECT_EQ(decoded.error, Error::Truncated) << "cut to " << length << " of " << code.size();
    }
}

TEST(ShareCodeTest, EveryChangedCharacterIsRefused) {
    const std::string code = ShareCode::Encode(Numbered(10));
    // Starts behind the prefix, so that only the characters carrying data are changed.
    for (std::size_t at = ShareCode::kPrefix.size(); at < code.size(); ++at) {
        std::string tampered = code;
        // The replacement always differs from the original: 'A' becomes 'B' and anything else
        // becomes 'A'. Writing 'A' everywhere would leave some codes unchanged, and those would
        // rightly decode.
        tampered[at] = tampered[at] == 'A' ? 'B' : 'A';
        const ShareCode::Decoded decoded = ShareCode::Decode(tampered);
        EXPECT_FALSE(decoded.record) << at;
        // The reason may depend on which character was hit, so this loop only asks for some error;
        // the exact reason is pinned down for the middle of the code below.
        EXPECT_NE(decoded.error, Error::None) << at;
    }
    // A change in the middle is a mistyped code, not a short one.
    std::string tampered = code;
    const std::size_t middle = code.size() / 2;
    tampered[middle] = tampered[middle] == 'Q' ? 'R' : 'Q';
    EXPECT_EQ(ShareCode::Decode(tampered).error, Error::Damaged);
}

TEST(ShareCodeTest, TextThatIsNoCodeIsRefusedForWhatItIs) {
    const std::string code = ShareCode::Encode(Numbered(8));
    // Most cases are cut from one valid code. Putting "1" at position 20 keeps the length but uses
    // a character outside the alphabet. The newer-version case swaps the first character behind
    // the prefix and resumes at 7, which counts on a prefix of six characters. The oversized text
    // exceeds the limit by the length of the prefix.
    const struct {
        const char* what;
        std::string text;
        Error expected;
    } cases[] = {
        {"nothing", "", Error::NotACode},
        {"a sentence", "Hello, here are our words!", Error::NotACode},
        {"a web address", "https://example.com/?code=ABC", Error::NotACode},
        {"a character outside the alphabet", code.substr(0, 20) + "1" + code.substr(21),
         Error::NotACode},
        {"only the prefix", std::string(ShareCode::kPrefix), Error::Truncated},
        {"a code of a newer version", std::string(ShareCode::kPrefix) + "E" + code.substr(7),
         Error::NewerVersion},
        {"more text than any category",
         std::string(ShareCode::kPrefix) + std::string(ShareCode::kMaxCodeCharacters, 'A'),
         Error::TooLarge},
    };
    for (const auto& c : cases) {
        const ShareCode::Decoded decoded = ShareCode::Decode(c.text);
        EXPECT_EQ(decoded.error, c.expected) << c.what;
        EXPECT_FALSE(decoded.record) << c.what;
        // Every refusal needs a message for the player, so no error in the table may map to an
        // empty key.
        EXPECT_STRNE(ShareCode::MessageKey(decoded.error), "") << c.what;
    }
}

TEST(ShareCodeTest, AWholeCodeOfACategoryThatBreaksTheRulesIsRefusedWithTheRule) {
    OurWordsRecord record = Numbered(8);
    // Repeats "Word 1" from index 1 in another case. Encode does not enforce the rules, so the
    // code can be made, and Decode must name the later of the two, index 5.
    record.words[5].word = "word 1";
    const ShareCode::Decoded repeated = ShareCode::Decode(ShareCode::Encode(record));
    EXPECT_EQ(repeated.error, Error::BreaksRules);
    EXPECT_EQ(repeated.finding, (OurWordsRules::Finding{OurWordsRules::Problem::WordRepeated, 5}));

    // Seven is just under the limit: eight words decode without error in the other tests.
    const ShareCode::Decoded few = ShareCode::Decode(ShareCode::Encode(Numbered(7)));
    EXPECT_EQ(few.error, Error::BreaksRules);
    EXPECT_EQ(few.finding.problem, OurWordsRules::Problem::TooFewWords);

    const ShareCode::Decoded many =
        ShareCode::Decode(ShareCode::Encode(Numbered(OurWordsRules::kMaxWords + 50)));
    // The words are short and have no hints, so the text stays below the size limit and the
    // refusal comes from the word rule, not as TooLarge.
    EXPECT_EQ(many.error, Error::BreaksRules);
    EXPECT_EQ(many.finding.problem, OurWordsRules::Problem::TooManyWords);
}

TEST(ShareCodeTest, WhatTheGameCannotShowFromANewerBuildFallsBack) {
    OurWordsRecord record = Numbered(8);
    record.palette = 9999;
    record.emoji = "?";
    record.language = "TLH";
    const ShareCode::Decoded decoded = ShareCode::Decode(ShareCode::Encode(record));
    ASSERT_EQ(decoded.error, Error::None);
    // An unknown palette or emoji is replaced by a default instead of failing the whole code,
    // while an unknown language is kept as it came.
    EXPECT_EQ(decoded.record->palette, 0);
    EXPECT_EQ(decoded.record->emoji, OurWordsRules::kDefaultEmoji);
    EXPECT_EQ(decoded.record->language, "TLH");
}

}  // namespace
}  // namespace tells
