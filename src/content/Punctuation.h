#pragma once
// French writes a no-break space before "?", "!", ":" and ";" (the tables carry it in their
// own cells); the few texts the code puts together itself, the question reminders and the
// discussion's name labels, take it from here so that a "?" never wraps onto a line alone.

#include <string_view>

namespace tells::Punctuation {

/// The space that goes before "?", "!", ":" or ";" in `languageKey`: a no-break space (U+00A0)
/// in French, nothing in the other languages.
std::string_view SpaceBeforeDoublePunctuation(std::string_view languageKey);

}  // namespace tells::Punctuation
