#pragma once
// What the content checks share: the shipped folders, the five languages, the tag names a
// display text may use, and where a table's data row sits in its file, so that a failure can
// say "food-1.txt line 7" rather than "row 5".

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tells::test {

/// The language columns every localized table carries, in file order.
inline constexpr std::array<std::string_view, 5> kLanguages{"EN_US", "FR", "DE", "ES", "PT_BR"};

/// The game's own asset folder (the one the game ships), not a fixture.
std::filesystem::path ShippedAssetDir();
/// The root of the source tree (src/, tools/).
std::filesystem::path SourceDir();

/// "food-1.txt" for the resource "food-1".
std::string ResourceFileName(std::string_view resourceName);

/// The line (from 1) on which each data row of a CSV resource starts, read the way the
/// game's reader reads it: the header first, comment lines and empty lines skipped, quoted
/// fields may span lines.
class RowLines {
public:
    explicit RowLines(std::string_view resourceName);
    /// "food-1.txt line 7" for data row 5 of a file whose header is line 1.
    std::string Where(int row) const;

private:
    std::string file_;
    std::vector<int> lines_;
};

/// A piece of a display text between two dollar signs.
struct TagUse {
    std::string name;
    /// A noun-class tag ("#the"): the key without its "#".
    bool nounClass = false;
};

/// The fixed tag names that TextTags replaces ("PLAYER", "WORD", ...).
bool IsTagName(std::string_view name);
/// The tags of `text`: every piece between two dollar signs. `balanced` is false when the
/// text holds an odd number of dollar signs (the last one would vanish on screen).
std::vector<TagUse> TagsOf(std::string_view text, bool* balanced);

}  // namespace tells::test
