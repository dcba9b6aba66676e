/*
 * Reduces typed names to a tidied form and to a comparison key. ComparisonKey tidies its input
 * itself, so raw and stored names give matching keys, and AreUnique compares only those keys.
 */
#include "toolkit/NameRules.h"

#include <algorithm>

#include "engine/Unicode.h"
#include "engine/Utf8.h"

namespace tells::NameRules {

std::string Tidy(std::string_view typed) {
    return Unicode::Nfc(Unicode::TrimInvisible(typed));
}

std::string ComparisonKey(std::string_view name) {
    const std::string folded = Unicode::FoldedKey(Tidy(name));
    std::string key;
    key.reserve(folded.size());
    bool inSpace = false;
    for (std::size_t at = 0; at < folded.size();) {
        std::size_t length = 1;
        const char32_t c = Utf8::Decode(folded, at, &length);
        // A zero length would leave the position unmoved and loop forever, so the key ends here.
        if (length == 0) break;
        if (Unicode::IsWhiteSpace(c)) {
            inSpace = true;
        } else {
            // A space is written only once a later character follows, so "a", two spaces, "b",
            // space gives "a b".
            if (inSpace && !key.empty()) key += ' ';
            inSpace = false;
            key.append(folded, at, length);
        }
        at += length;
    }
    return Unicode::HasVisibleCharacter(key) ? key : std::string();
}

bool IsVisible(std::string_view name) {
    return Unicode::HasVisibleCharacter(name);
}

bool AreUnique(const std::vector<std::string>& names) {
    std::vector<std::string> keys;
    for (const std::string& name : names) {
        std::string key = ComparisonKey(name);
        if (!key.empty()) keys.push_back(std::move(key));
    }
    // adjacent_find compares neighbours only, so equal keys must first be sorted together.
    std::sort(keys.begin(), keys.end());
    return std::adjacent_find(keys.begin(), keys.end()) == keys.end();
}

}  // namespace tells::NameRules
