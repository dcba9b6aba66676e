#pragma once
// What the content checks share: the shipped folders, the five languages, the tag names a
// display text may use, where a table's data row sits in its file (so that a failure can say
// "food-1.txt line 7" rather than "row 5"), a list of faults, and the game built on the shipped
// assets.

#include <array>
#include <filesystem>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "content/Category.h"
#include "content/GDocData.h"
#include "content/Loco.h"
#include "support/TestContext.h"

namespace tells::test {

/// The language columns every localized table carries, in file order.
inline constexpr std::array<std::string_view, 5> kLanguages{"EN_US", "FR", "DE", "ES", "PT_BR"};

/// The row of a names table that holds the noun class (a code, not a word).
inline constexpr int kNounClassRow = 4;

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

/// Collects what is wrong, so that one failure lists every fault at once.
class Faults {
public:
    void Add(std::string fault) { faults_.push_back(std::move(fault)); }
    bool Empty() const { return faults_.empty(); }
    friend std::ostream& operator<<(std::ostream& out, const Faults& f) {
        out << f.faults_.size() << " fault(s):";
        for (const auto& fault : f.faults_) out << "\n  " << fault;
        return out;
    }

private:
    std::vector<std::string> faults_;
};

/// The index of the column headed `language`, or -1.
int ColumnOf(const GDocData& table, std::string_view language);
/// The cell as written, without the fallback to English.
std::string Cell(const GDocData& table, std::string_view language, int row);

/// The game on the shipped assets: a fresh context, the localization service in English and
/// every listed category, each built by the game's own loaders.
class ShippedGame {
public:
    ShippedGame();
    ~ShippedGame();
    ShippedGame(const ShippedGame&) = delete;
    ShippedGame& operator=(const ShippedGame&) = delete;

    const HashedGDocData& LocData() const { return *loco->locData; }

    /// The noun class each category uses in `language` ("A" where it names none), as the
    /// noun-class tags read it.
    std::set<std::string> NounClassesIn(std::string_view language) const;

    /// The shipped categories and the general questions and names that every category of
    /// the players' own words shares ("general-1", "general-2"), as a category without words:
    /// the checks of questions and names hold for those too.
    std::vector<Category*> WithGeneral() const;

    TestContext ctx;
    Loco* loco = nullptr;
    std::vector<std::unique_ptr<Category>> categories;
    std::unique_ptr<Category> general;
};

}  // namespace tells::test
