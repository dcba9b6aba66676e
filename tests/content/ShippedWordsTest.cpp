// The words of the shipped categories as the out player meets them in a guess list: every word
// starts with a capital letter, no word is a part of another word of its category (unless a
// reviewed entry of tools/content/allowed-contained-words.txt says why the two still differ),
// and no word appears in two categories. Words are compared per language, without case and
// accents, as whole words ("Moon" is part of "Full moon", not of "Moonlight").

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <tuple>

#include "content/ContentRules.h"
#include "content/ShippedContent.h"
#include "content/WordFolding.h"
#include "engine/Utf8.h"

namespace tells {
namespace {

using test::Cell;
using test::Faults;
using test::kLanguages;
using test::RowLines;

// Four tests over the loaded game's categories, sharing one fixture that loads the game afresh for
// each test. The three word tests collect their findings in a local Faults list and check it once
// at the end, so a single run names every offending word instead of stopping at the first. The
// containment test also reads the allow-list: a pair it finds is dropped when an entry matches,
// and entries that matched nothing become faults themselves, so the list and the words have to
// change together.
const char* const kAllowListFile = "tools/content/allowed-contained-words.txt";

/// One reviewed exception: in `category` and `language`, `part` may stand inside `whole`.
struct AllowedPair {
    // The order matters: ReadAllowList fills the struct by position from the fields of a line. The
    // reason is not compared with anything, but it must be present for the line to be accepted.
    std::string category, language, part, whole, reason;
    // Line in the allow-list file, counted from 1, for the message about an entry that no longer
    // applies.
    int line = 0;
    // Set when the containment test finds the pair this entry excuses; still false at the end
    // means the entry is stale.
    bool used = false;
};

// Strips spaces, tabs and carriage returns from both ends, so a file with CRLF line ends reads the
// same. Text made only of these returns early, since substr would throw on a start of npos.
std::string Trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return "";
    return std::string(s.substr(first, s.find_last_not_of(" \t\r") - first + 1));
}

/// The entries of the allow-list: "Category | LANGUAGE | part | whole | reason", comments
/// ("#") and blank lines skipped. A line that is not five fields is a fault.
std::vector<AllowedPair> ReadAllowList(Faults& faults) {
    std::vector<AllowedPair> entries;
    std::ifstream in(test::SourceDir() / kAllowListFile);
    // Not fatal here: the read loop then ends at once and the list is empty, so every contained
    // pair is reported as well.
    if (!in) faults.Add(fmt::format("{} is missing", kAllowListFile));
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before comments and blank lines are skipped, so the number matches what an
        // editor shows.
        ++number;
        const std::string text = Trim(line);
        if (text.empty() || text.starts_with('#')) continue;
        std::vector<std::string> fields;
        // Splits at each bar and leaves only after the piece behind the last one. There bar is
        // npos, and the huge length bar - begin is cut to the end of the text. "a | b" gives "a"
        // with bar = 2, then "b" from begin = 3. A trailing bar adds an empty field, which is
        // rejected below.
        for (std::size_t begin = 0;;) {
            const std::size_t bar = text.find('|', begin);
            fields.push_back(Trim(text.substr(begin, bar - begin)));
            if (bar == std::string::npos) break;
            begin = bar + 1;
        }
        const bool blank = std::any_of(fields.begin(), fields.end(),
                                       [](const std::string& f) { return f.empty(); });
        // Exactly five, so a bar inside the reason makes a sixth field and the line is refused.
        if (fields.size() != 5 || blank) {
            faults.Add(
                fmt::format("{} line {}: write \"Category | LANGUAGE | part | whole | why "
                            "the two still differ in a guess list\"",
                            kAllowListFile, number));
            continue;
        }
        entries.push_back({fields[0], fields[1], fields[2], fields[3], fields[4], number});
    }
    return entries;
}

class ShippedWordsTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running; with no categories the loops would
    // find nothing to fault and pass.
    void SetUp() override {
        ASSERT_FALSE(game.categories.empty()) << "no category loads (see ShippedContentTest)";
    }
    test::ShippedGame game;
};

TEST_F(ShippedWordsTest, EveryWordStartsWithACapitalLetter) {
    Faults faults;
    for (const auto& category : game.categories) {
        const RowLines lines(category->words.filePath);
        for (int row = 0; row < category->words.RowCount(); ++row) {
            for (std::string_view language : kLanguages) {
                const std::string word = Cell(category->words, language, row);
                if (word.empty()) continue;  // ShippedContentTest says so
                std::size_t length = 0;
                const char32_t first = Utf8::Decode(word, 0, &length);
                // The first half catches lower-case letters, the second characters without case:
                // "m" fails because its upper case differs, "3" because its lower case is itself,
                // and "M" passes both.
                if (Utf8::ToUpper(first) != first || Utf8::ToLower(first) == first) {
                    faults.Add(
                        fmt::format("{}, {}: \"{}\" is shown as written on the card and the "
                                    "guess buttons: write \"{}\"",
                                    lines.Where(row), language, word,
                                    Utf8::ToUpper(Utf8::Encode(first)) + word.substr(length)));
                }
            }
        }
    }
    EXPECT_TRUE(faults.Empty()) << faults;
}

TEST_F(ShippedWordsTest, NoWordIsPartOfAnotherWordOfItsCategory) {
    Faults faults;
    std::vector<AllowedPair> allowed = ReadAllowList(faults);
    for (const auto& category : game.categories) {
        const RowLines lines(category->words.filePath);
        for (std::string_view language : kLanguages) {
            const int rows = category->words.RowCount();
            std::vector<std::vector<std::string>> words;
            // Folded once per row, with the index equal to the row number, because the loops below
            // compare every ordered pair. Both orders are needed, as containment runs one way.
            for (int row = 0; row < rows; ++row)
                words.push_back(test::FoldedWords(Cell(category->words, language, row)));
            for (int part = 0; part < rows; ++part) {
                for (int whole = 0; whole < rows; ++whole) {
                    if (part == whole || !test::ContainsWords(words[whole], words[part])) continue;
                    // Two cells that fold to the same words: report the pair once.
                    if (words[part] == words[whole] && part > whole) continue;
                    const std::string partWord = Cell(category->words, language, part);
                    const std::string wholeWord = Cell(category->words, language, whole);
                    // Category and language must match exactly, while the words match without case
                    // and accents. Only the first matching entry is marked, so a duplicate line
                    // stays unused and is reported below.
                    auto entry = std::find_if(allowed.begin(), allowed.end(), [&](const auto& a) {
                        return a.category == category->Name() && a.language == language &&
                               test::Folded(a.part) == test::Folded(partWord) &&
                               test::Folded(a.whole) == test::Folded(wholeWord);
                    });
                    if (entry != allowed.end()) {
                        entry->used = true;
                        continue;
                    }
                    faults.Add(fmt::format(
                        "{}, {}: \"{}\" is part of \"{}\" ({}), so the out player can tell them "
                        "apart only by luck: replace one of them with another word (or, when a "
                        "player cannot mistake one for the other, add \"{} | {} | {} | {} | "
                        "<why>\" to {})",
                        lines.Where(part), language, partWord, wholeWord, lines.Where(whole),
                        category->Name(), language, partWord, wholeWord, kAllowListFile));
                }
            }
        }
    }
    // Runs only after all categories and languages, since an entry may be needed by the last pair
    // compared.
    for (const AllowedPair& entry : allowed) {
        if (entry.used) continue;
        faults.Add(fmt::format(
            "{} line {}: no category needs \"{}\" inside \"{}\" any more "
            "({} in {}): remove the line",
            kAllowListFile, entry.line, entry.part, entry.whole, entry.language, entry.category));
    }
    EXPECT_TRUE(faults.Empty()) << faults;
}

TEST_F(ShippedWordsTest, NoWordIsInTwoCategories) {
    Faults faults;
    for (std::string_view language : kLanguages) {
        // The first category and row of every folded word.
        std::map<std::string, std::pair<const Category*, int>> first;
        for (const auto& category : game.categories) {
            std::set<std::string> seenHere;  // a repeat inside one category is another test's
            for (int row = 0; row < category->words.RowCount(); ++row) {
                const std::string word = Cell(category->words, language, row);
                const std::string folded = test::Folded(word);
                // Skipping repeats within the category keeps a word from being reported as a clash
                // with its own category.
                if (folded.empty() || !seenHere.insert(folded).second) continue;
                // emplace leaves an existing entry alone, so a word in three categories gives two
                // faults, both pointing to the first category that has it.
                const auto [it, fresh] = first.emplace(folded, std::pair{category.get(), row});
                if (fresh) continue;
                const auto& [owner, ownerRow] = it->second;
                faults.Add(fmt::format(
                    "{}, {}: \"{}\" is already a word of {} ({}): the same card in two themes; "
                    "replace one of them with another word",
                    RowLines(category->words.filePath).Where(row), language, word, owner->Name(),
                    RowLines(owner->words.filePath).Where(ownerRow)));
            }
        }
    }
    EXPECT_TRUE(faults.Empty()) << faults;
}

// Names are compared exactly, so renaming a category without updating the core list fails here,
// once for each name not found.
TEST_F(ShippedWordsTest, TheCoreCategoriesAreShippedCategories) {
    for (std::string_view name : test::kCoreCategories) {
        const bool shipped = std::any_of(game.categories.begin(), game.categories.end(),
                                         [&](const auto& c) { return c->Name() == name; });
        EXPECT_TRUE(shipped) << "tests/content/ContentRules.h lists \"" << name
                             << "\" as a core category, but no shipped category has that name";
    }
}

}  // namespace
}  // namespace tells
