#pragma once
// A plain word list in a text file, read into a category of the players' own words: one word
// per line, optionally followed by " | " and its hint ("Grandma's lasagne | Sunday lunch").
// The file's name (without its extension) names the category.
//
// Blank lines are passed over, and so are the lines the rules refuse (a word too long, a word
// already in the list), which the result counts; the list as a whole must still hold 8 to 300
// words. The file is outside input: read with a size cap, as UTF-8 (a byte order mark and
// Windows line ends are fine), never trusted further than the rules allow.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "content/OurWordsRecord.h"

namespace tells::WordList {

inline constexpr std::size_t kMaxFileBytes = 1024 * 1024;

struct Read {
    /// The category read, tidied (at most one word over the most a category holds); none
    /// when the file is not text at all.
    std::optional<OurWordsRecord> record;
    /// Why the category cannot be kept as it is, as a localization key (too few or too many
    /// words, or no text at all); empty when it can.
    std::string messageKey;
    /// Lines with text that were left out.
    int skipped = 0;

    /// The category may be kept as it was read.
    bool Ok() const { return record && messageKey.empty(); }
};

/// Reads `text` as a list for a category named `name`, written in `language`. A name the rules
/// refuse becomes `fallbackName`.
Read Parse(std::string_view text, const std::string& name, const std::string& language,
           const std::string& fallbackName);
/// Reads the file at `path` the same way, named after the file.
Read ReadFile(const std::filesystem::path& path, const std::string& language,
              const std::string& fallbackName);

}  // namespace tells::WordList
