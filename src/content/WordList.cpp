/*
 * Turns a plain word list into a category record, either from text in memory or from a file whose
 * stem becomes the name. The file path reads with a size cap and hands the bytes to the parser,
 * which checks the encoding, takes one entry per line, then tidies and checks the whole record.
 * Failures come back as a message key in the result.
 */
#include "content/WordList.h"

#include <unordered_set>

#include "content/OurWordsRules.h"
#include "engine/PlatformFiles.h"
#include "engine/Unicode.h"
#include "engine/Utf8.h"
#include "toolkit/NameRules.h"

namespace tells::WordList {
namespace {

constexpr const char* kUnreadableKey = "WordListUnreadable";
constexpr const char* kTooLargeKey = "WordListTooLarge";
constexpr const char* kNotTextKey = "WordListNotText";

/// The name a file gives its category: its stem, cut to a name's length.
std::string NameFrom(std::string_view stem) {
    const std::string tidy = NameRules::Tidy(stem);
    std::string name;
    // Adds whole graphemes and counts before each one, so the cut lands exactly on the limit and
    // never splits a character.
    for (std::string_view c : Unicode::Graphemes(tidy)) {
        if (Unicode::GraphemeCount(name) >=
            static_cast<std::size_t>(OurWordsRules::kNameCharacters))
            break;
        name += c;
    }
    // Underscores and dashes often stand for spaces in file names ("family_words.txt").
    for (char& c : name) {
        if (c == '_') c = ' ';
    }
    return NameRules::Tidy(name);
}

}  // namespace

Read Parse(std::string_view text, const std::string& name, const std::string& language,
           const std::string& fallbackName) {
    Read read;
    // Left in place, the mark would become part of the first word.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    if (!Utf8::IsValid(text)) {
        read.messageKey = kNotTextKey;
        return read;
    }
    OurWordsRecord record;
    record.name = NameFrom(name);
    if (OurWordsRules::CheckName(record.name, {}) != OurWordsRules::Problem::None)
        record.name = fallbackName;
    record.language = language;
    record.emoji = OurWordsRules::kDefaultEmoji;
    std::unordered_set<std::string> keys;

    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a line feed gives npos, which must consume the rest: npos + 1 wraps
        // to 0 and the loop would never end.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (!NameRules::IsVisible(line)) continue;

        // Only the first bar splits, so "a | b | c" gives the word "a" and the hint "b | c".
        const std::size_t bar = line.find('|');
        OurWord entry;
        entry.word = NameRules::Tidy(line.substr(0, bar));
        if (bar != std::string_view::npos) entry.hint = NameRules::Tidy(line.substr(bar + 1));
        // The key is inserted last, once word and hint have passed, so a refused line does not
        // make a later good line with the same word a duplicate.
        const bool fits =
            OurWordsRules::CheckWord(entry.word, {}) == OurWordsRules::Problem::None &&
            OurWordsRules::CheckHint(entry.hint) == OurWordsRules::Problem::None &&
            keys.insert(NameRules::ComparisonKey(entry.word)).second;
        // Past the most a category holds, a longer list is refused whole below, so reading on
        // would only cost time.
        if (fits && record.words.size() <= static_cast<std::size_t>(OurWordsRules::kMaxWords)) {
            record.words.push_back(std::move(entry));
        } else if (!fits) {
            ++read.skipped;
        }
    }
    record = OurWordsRules::Tidy(std::move(record));
    // Only the first finding is reported; the record is returned with it all the same.
    for (const OurWordsRules::Finding& finding : OurWordsRules::Check(record, {})) {
        read.messageKey = OurWordsRules::MessageKey(finding.problem);
        break;
    }
    read.record = std::move(record);
    return read;
}

Read ReadFile(const std::filesystem::path& path, const std::string& language,
              const std::string& fallbackName) {
    const Platform::FileRead file = Platform::ReadFile(path, kMaxFileBytes);
    switch (file.status) {
        case Platform::FileRead::Status::Read:
            return Parse(file.bytes, path.stem().string(), language, fallbackName);
        case Platform::FileRead::Status::TooLarge:
            return {std::nullopt, kTooLargeKey, 0};
        default:
            return {std::nullopt, kUnreadableKey, 0};
    }
}

}  // namespace tells::WordList
