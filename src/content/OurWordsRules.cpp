/*
 * Tidies and checks a category record, and words the outcome as Problem values that MessageKey
 * turns into localization keys. Tidy repairs what has a fallback; the Check functions then only
 * report and change nothing. Check runs CheckName, CheckWord and CheckHint over a whole record,
 * while an editor can call them on a single text. Two texts count as the same when their
 * NameRules::ComparisonKey is equal, in names and words alike. The functions share no state, so
 * the names already taken are passed in by the caller.
 */
#include "content/OurWordsRules.h"

#include <algorithm>
#include <unordered_map>

#include "content/OurWordsPalette.h"
#include "engine/Unicode.h"
#include "engine/Utf8.h"
#include "toolkit/NameRules.h"

namespace tells::OurWordsRules {
namespace {

/// A character that breaks a line or controls the terminal: C0 and C1 controls, DEL, the line
/// and paragraph separators. Bytes that are not UTF-8 count as one too.
bool IsOneLine(std::string_view text) {
    // Validity is settled first, so the loop below decodes only well-formed sequences and can step
    // by each one's length.
    if (!Utf8::IsValid(text)) return false;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = 1;
        const char32_t c = Utf8::Decode(text, at, &length);
        // Tab (0x09) and line feed (0x0A) fall below 0x20. Share codes separate their fields with
        // these two, so letting either through would shift fields when a code is read back.
        if (c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x2028 || c == 0x2029) return false;
        at += length;
    }
    return true;
}

bool IsTooLong(std::string_view text, int characters, int bytes) {
    // The byte limit comes first, so a huge text is refused without counting its characters. It
    // also bounds one character stacked with many combining marks, which counts as 1 however long
    // it is.
    return text.size() > static_cast<std::size_t>(bytes) ||
           Unicode::GraphemeCount(text) > static_cast<std::size_t>(characters);
}

}  // namespace

OurWordsRecord Tidy(OurWordsRecord record) {
    record.name = NameRules::Tidy(record.name);
    for (OurWord& entry : record.words) {
        entry.word = NameRules::Tidy(entry.word);
        entry.hint = NameRules::Tidy(entry.hint);
    }
    // Trimming comes before the test, since IsOneEmoji accepts exactly one character and a stray
    // space would cost the record its icon.
    record.emoji = std::string(Unicode::TrimInvisible(record.emoji));
    if (!IsOneEmoji(record.emoji)) record.emoji = kDefaultEmoji;
    if (!OurWordsPalette::IsEntry(record.palette)) record.palette = 0;
    if (!IsLanguageKey(record.language)) record.language.clear();
    return record;
}

Problem CheckName(std::string_view name, const std::vector<std::string>& takenNames) {
    if (!IsOneLine(name)) return Problem::NameNotOneLine;
    const std::string key = NameRules::ComparisonKey(name);
    // Blankness is judged on the key, so a name that has bytes but leaves an empty key is blank
    // too.
    if (key.empty()) return Problem::NameBlank;
    if (IsTooLong(name, kNameCharacters, kNameBytes)) return Problem::NameTooLong;
    for (const std::string& taken : takenNames) {
        if (NameRules::ComparisonKey(taken) == key) return Problem::NameTaken;
    }
    return Problem::None;
}

// The default `self` of -1 equals no index, so a new word is compared with the whole list; an
// edited word passes its own index, or it would be reported as its own repeat.
Problem CheckWord(std::string_view word, const std::vector<OurWord>& words, int self) {
    if (!IsOneLine(word)) return Problem::WordNotOneLine;
    const std::string key = NameRules::ComparisonKey(word);
    if (key.empty()) return Problem::WordBlank;
    if (IsTooLong(word, kWordCharacters, kWordBytes)) return Problem::WordTooLong;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (static_cast<int>(i) == self) continue;
        if (NameRules::ComparisonKey(words[i].word) == key) return Problem::WordRepeated;
    }
    return Problem::None;
}

// There is no blank test here, unlike for names and words: an empty hint means the word has none.
Problem CheckHint(std::string_view hint) {
    if (!IsOneLine(hint)) return Problem::HintNotOneLine;
    if (IsTooLong(hint, kHintCharacters, kHintBytes)) return Problem::HintTooLong;
    return Problem::None;
}

std::vector<Finding> Check(const OurWordsRecord& record,
                           const std::vector<std::string>& takenNames) {
    std::vector<Finding> findings;
    if (const Problem name = CheckName(record.name, takenNames); name != Problem::None)
        findings.push_back({name, -1});

    // Each word is compared with the ones before it through one table of keys, so a long list
    // costs one key per word.
    std::unordered_map<std::string, int> seen;
    const int count = static_cast<int>(record.words.size());
    for (int i = 0; i < count; ++i) {
        const OurWord& entry = record.words[static_cast<std::size_t>(i)];
        // The empty list limits CheckWord to the word's own form; repeats are left to the table
        // below.
        Problem problem = CheckWord(entry.word, {}, -1);
        if (problem == Problem::None) {
            // emplace leaves an existing key alone, so the later word is the one reported: with
            // "Cat" at 0 and "cat" at 5, the finding names 5.
            if (!seen.emplace(NameRules::ComparisonKey(entry.word), i).second)
                problem = Problem::WordRepeated;
        }
        // The hint is looked at only when the word passed, so a word gives at most one finding.
        if (problem == Problem::None) problem = CheckHint(entry.hint);
        if (problem != Problem::None) findings.push_back({problem, i});
    }
    // The count takes in every word, including those reported above.
    if (count < kMinWords) findings.push_back({Problem::TooFewWords, -1});
    if (count > kMaxWords) findings.push_back({Problem::TooManyWords, -1});
    return findings;
}

bool IsOneEmoji(std::string_view text) {
    if (text.empty() || text.size() > 64 || !Utf8::IsValid(text)) return false;
    if (Unicode::GraphemeCount(text) != 1) return false;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = 1;
        const char32_t c = Utf8::Decode(text, at, &length);
        // One matching code point is enough, wherever it stands in the character: a keycap such as
        // "1" U+FE0F U+20E3 matches only at its last one.
        if (Unicode::IsExtendedPictographic(c) || Unicode::IsRegionalIndicator(c) || c == 0x20E3)
            return true;
        at += length;
    }
    return false;
}

bool IsLanguageKey(std::string_view key) {
    // The ranges are plain ASCII and don't depend on the locale; "EN_US" passes, "en-US" does not.
    return !key.empty() && key.size() <= 16 && std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

std::string FreeName(const std::string& name, const std::vector<std::string>& takenNames) {
    // Only a taken name is changed; one with another problem comes back as it is, for the caller's
    // own check to report.
    if (CheckName(name, takenNames) != Problem::NameTaken) return name;
    for (int number = 2;; ++number) {
        const std::string suffix = " " + std::to_string(number);
        // The base gives way to the number, a whole character at a time.
        std::vector<std::string_view> characters = Unicode::Graphemes(name);
        std::string base = name;
        // Each number starts again from the full name. A name of 24 characters keeps 22 before "
        // 2" and 21 before " 10".
        while (!characters.empty() && IsTooLong(base + suffix, kNameCharacters, kNameBytes)) {
            characters.pop_back();
            base.clear();
            for (std::string_view c : characters) base += c;
        }
        // Tidying the shortened base drops a space left at the cut, which would otherwise double
        // the one in the suffix.
        std::string candidate = NameRules::Tidy(base) + suffix;
        if (CheckName(candidate, takenNames) != Problem::NameTaken) return candidate;
    }
}

// Problem::None has no row, so it gives the empty string.
const char* MessageKey(Problem problem) {
    struct Message {
        Problem problem;
        const char* messageKey;
    };
    static constexpr Message kMessages[] = {
        {.problem = Problem::NameBlank, .messageKey = "OurWordsNameBlank"},
        {.problem = Problem::NameTooLong, .messageKey = "OurWordsNameTooLong"},
        {.problem = Problem::NameTaken, .messageKey = "OurWordsNameTaken"},
        {.problem = Problem::NameNotOneLine, .messageKey = "OurWordsNotOneLine"},
        {.problem = Problem::WordBlank, .messageKey = "OurWordsWordBlank"},
        {.problem = Problem::WordTooLong, .messageKey = "OurWordsWordTooLong"},
        {.problem = Problem::WordRepeated, .messageKey = "OurWordsWordRepeated"},
        {.problem = Problem::WordNotOneLine, .messageKey = "OurWordsNotOneLine"},
        {.problem = Problem::HintTooLong, .messageKey = "OurWordsHintTooLong"},
        {.problem = Problem::HintNotOneLine, .messageKey = "OurWordsNotOneLine"},
        {.problem = Problem::TooFewWords, .messageKey = "OurWordsTooFewWords"},
        {.problem = Problem::TooManyWords, .messageKey = "OurWordsTooManyWords"},
    };
    for (const Message& message : kMessages) {
        if (message.problem == problem) return message.messageKey;
    }
    return "";
}

}  // namespace tells::OurWordsRules
