/*
 * Gives texts built in code their French spacing, for the exact key "FR".
 */
#include "content/Punctuation.h"

namespace tells::Punctuation {

std::string_view SpaceBeforeDoublePunctuation(std::string_view languageKey) {
    return languageKey == "FR" ? "\u00A0" : "";
}

}  // namespace tells::Punctuation
