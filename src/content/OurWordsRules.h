#pragma once
// The rules of a category of the players' own words, the same wherever one comes from (the
// editor, a share code, a word list file): a name of its own, 8 to 300 words, each word and its
// hint on one line and within their lengths. Names and words follow the rules of players'
// names (toolkit/NameRules.h): trimmed, composed (NFC), never invisible only, and no two words
// (and no two categories) the same after case folding.
//
// Tidy() is applied first: what the rules check is the tidied text. The emoji, the palette
// entry and the language are not refused: a value this build cannot use falls back (Tidy), so
// that a category made by a newer build still comes in.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "content/OurWordsRecord.h"

namespace tells::OurWordsRules {

inline constexpr int kMinWords = 8;
inline constexpr int kMaxWords = 300;
/// Lengths in user-perceived characters, and the bytes they may take.
inline constexpr int kNameCharacters = 24;
inline constexpr int kNameBytes = 192;
inline constexpr int kWordCharacters = 32;
inline constexpr int kWordBytes = 256;
inline constexpr int kHintCharacters = 100;
inline constexpr int kHintBytes = 600;
/// The icon of a category whose emoji cannot be used.
inline constexpr const char* kDefaultEmoji = "\u2B50";

enum class Problem {
    None,
    NameBlank,
    NameTooLong,
    /// Another category already has this name.
    NameTaken,
    /// A tab, a line break or another control character, or bytes that are not UTF-8.
    NameNotOneLine,
    WordBlank,
    WordTooLong,
    WordRepeated,
    WordNotOneLine,
    HintTooLong,
    HintNotOneLine,
    TooFewWords,
    TooManyWords,
};

/// A problem of a whole category; `word` is the index of the word it concerns, or -1.
struct Finding {
    Problem problem = Problem::None;
    int word = -1;
    friend bool operator==(const Finding&, const Finding&) = default;
};

/// The record as it is kept: every text tidied (NameRules::Tidy), an emoji, palette entry or
/// language this build cannot use replaced by its fallback.
OurWordsRecord Tidy(OurWordsRecord record);

/// The problem of a category name, given the names of the other categories.
Problem CheckName(std::string_view name, const std::vector<std::string>& takenNames);
/// The problem of adding `word` to `words` (or of word `self` of them, which is not compared
/// with itself).
Problem CheckWord(std::string_view word, const std::vector<OurWord>& words, int self = -1);
Problem CheckHint(std::string_view hint);
/// The problems of a whole category, the name's first, then the words' in order, then the
/// count's; empty when it may be saved.
std::vector<Finding> Check(const OurWordsRecord& record,
                           const std::vector<std::string>& takenNames);

/// Whether `text` is one emoji (one user-perceived character that is a pictograph, a flag or a
/// keycap).
bool IsOneEmoji(std::string_view text);
/// Whether `key` has the shape of a language key ("EN_US", "PT_BR").
bool IsLanguageKey(std::string_view key);
/// `name` with " 2", " 3", ... added until no other category has it (and still within the
/// name's length), for a category that comes in under a name already taken.
std::string FreeName(const std::string& name, const std::vector<std::string>& takenNames);

/// The localization key of the message that explains `problem` to a player.
const char* MessageKey(Problem problem);

}  // namespace tells::OurWordsRules
