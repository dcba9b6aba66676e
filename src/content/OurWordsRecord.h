#pragma once
// A category a group made of its own words, as it is kept in the data folder
// ("ourwords-{id}.dat", one record per category) and carried by a share code: its name, the
// emoji of its icon, its colours (an entry of the palette), the language it was written in and
// its words, each with an optional one-line hint. A field is added as in
// persistence/StatsData.h; the words' rules are in OurWordsRules.h.

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "toolkit/FileIOFields.h"

namespace tells {

/// One word of the category and its hint ("" for none), which plays the role of a shipped
/// category's description of a word.
struct OurWord {
    std::string word;
    std::string hint;
    KeptFields kept;

    static constexpr auto Fields() {
        return std::tuple{
            RecordField{"word", &OurWord::word},
            RecordField{"hint", &OurWord::hint},
        };
    }
};

struct OurWordsRecord {
    static constexpr const char* kRecordType = "OurWords";
    static constexpr int kVersion = 1;

    std::string name;
    /// One emoji: the category's icon and its background pictures.
    std::string emoji;
    /// The entry of the palette that colours the category (OurWordsPalette.h).
    std::int32_t palette = 0;
    /// The language key of the interface the words were written in ("EN_US", "FR", ...).
    std::string language;
    std::vector<OurWord> words;
    KeptFields kept;

    static constexpr auto Fields() {
        return std::tuple{
            RecordField{"name", &OurWordsRecord::name},
            RecordField{"emoji", &OurWordsRecord::emoji},
            RecordField{"palette", &OurWordsRecord::palette},
            RecordField{"language", &OurWordsRecord::language},
            RecordField{"words", &OurWordsRecord::words},
        };
    }
};

}  // namespace tells
