#pragma once
// Words compared the way a player sees them: case and accents do not count ("Pâte" and "pate"
// are the same), and a cell is a sequence of whole words ("Full moon" holds "moon", but
// "Moonlight" does not). Used by the checks that keep near-duplicates out of one guess list
// and a word out of two categories.

#include <string>
#include <string_view>
#include <vector>

namespace tells::test {

/// The words of `text`, lower case, accents removed ("Crème brûlée" gives "creme", "brulee";
/// "œ" gives "oe", "ß" gives "ss"); spaces, hyphens, apostrophes and other marks separate words.
std::vector<std::string> FoldedWords(std::string_view text);
/// The folded words joined by single spaces: equal for two cells a player would read as the
/// same word.
std::string Folded(std::string_view text);
/// Whether the words `part` stand, whole and in order, inside `whole`.
bool ContainsWords(const std::vector<std::string>& whole, const std::vector<std::string>& part);

}  // namespace tells::test
