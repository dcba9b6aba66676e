// The content the game ships, read with the game's own loaders: every table loads, every
// category has enough words and questions, no cell is empty, every reminder fits its button,
// every tag and key exists, and white text stays readable on every category's colours.
// Each failure names the file, the line and the language, and says what to change.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <set>

#include <nlohmann/json.hpp>

#include "content/Category.h"
#include "content/CategoryConfig.h"
#include "content/ContentRules.h"
#include "content/Loco.h"
#include "content/OurWordsCategory.h"
#include "content/ShippedContent.h"
#include "content/SourceKeys.h"
#include "engine/Log.h"
#include "engine/Utf8.h"
#include "support/TestContext.h"

namespace tells {
namespace {

using test::Cell;
using test::ColumnOf;
using test::Faults;
using test::kLanguages;
using test::kNounClassRow;
using test::RowLines;
using test::ShippedGame;

constexpr int kNamesRows = 7;
constexpr int kDescriptionRow = 3;
// Counted in characters, not bytes; a reminder of exactly this length still fits.
constexpr int kReminderLimit = 21;
// The WCAG AA minimum for text of normal size.
constexpr double kMinContrastWithWhite = 4.5;

/// The names in categories.json, read without the game's loader, to compare with what it
/// loads. Empty when the list cannot be read.
std::vector<std::string> ListedCategoryNames() {
    std::ifstream in(test::ShippedAssetDir() / "categories.json");
    // With exceptions switched off, a missing or malformed file gives a discarded value, which is
    // not an object, so the check below returns an empty list.
    const auto doc = nlohmann::json::parse(in, nullptr, false);
    std::vector<std::string> names;
    if (!doc.is_object() || !doc.contains("categories") || !doc["categories"].is_array())
        return names;
    for (const auto& entry : doc["categories"]) {
        // An entry that is not a string is left out here.
        if (entry.is_string()) names.push_back(entry.get<std::string>());
    }
    return names;
}

// Strips only ASCII white space, and text made of nothing else becomes empty. For " a b " the
// first and last positions are 1 and 3, so three characters, "a b", remain.
std::string Trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return "";
    const auto last = s.find_last_not_of(" \t\r\n");
    return std::string(s.substr(first, last - first + 1));
}

/// WCAG relative luminance of an sRGB colour.
double Luminance(const Color& c) {
    // Undoes the sRGB gamma for one channel from 0 to 1: a straight line near black and a power
    // curve above it. The weights below add up to 1, so black gives 0 and white gives 1.
    auto linear = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double ContrastWithWhite(const Color& c) {
    // White has luminance 1, hence 1 + 0.05 on top. A luminance of 0.183 gives 1.05 / 0.233, about
    // 4.5, which is the darkest limit quoted in the colour test's message.
    return 1.05 / (Luminance(c) + 0.05);
}

double Contrast(const Color& a, const Color& b) {
    const double la = Luminance(a), lb = Luminance(b);
    // The lighter colour always goes on top, so the order of the arguments does not matter and the
    // result lies between 1 and 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

/// The shipped localization table and the languages' noun classes, for the tag checks.
class LocTable {
public:
    // Keeps only a reference, so the table has to outlive this object.
    explicit LocTable(const HashedGDocData& table) : table_(table) {}

    // True even when the row's texts are empty; CheckTags uses Text to tell that case from a
    // missing row.
    bool Has(const std::string& key) const { return table_.hashedData.contains(key); }
    /// The text of `key` in `language` as written ("" when either is missing).
    std::string Text(const std::string& key, std::string_view language) const {
        const auto it = table_.hashedData.find(key);
        const int column = ColumnOf(table_, language);
        // The row is indexed like the table's headers. The size test covers a row with fewer
        // fields than the header, which would otherwise be read past its end.
        if (it == table_.hashedData.end() || column < 0 ||
            static_cast<std::size_t>(column) >= it->second.size()) {
            return "";
        }
        return it->second[static_cast<std::size_t>(column)];
    }

    /// What is wrong with the tags of `text`, written in `language`, where the noun class is
    /// one of `classes`; each fault is prefixed with `where`.
    void CheckTags(std::string_view text, std::string_view language,
                   const std::set<std::string>& classes, const std::string& where,
                   Faults& faults) const {
        bool balanced = true;
        for (const test::TagUse& tag : test::TagsOf(text, &balanced)) {
            // Fixed tags are checked by name alone. Noun-class tags go on to the table, because
            // their text comes from a key built from tag and class.
            if (!tag.nounClass) {
                if (!test::IsTagName(tag.name)) {
                    faults.Add(fmt::format(
                        "{}, {}: \"${}$\" is no tag and would show as \"{}\": use one of the tags "
                        "of docs/CONTENT.md or a noun-class tag \"$#key$\"",
                        where, language, tag.name, tag.name));
                }
                continue;
            }
            // Every class needs its own form: "$#the$" with the classes M and F looks up "the_M"
            // and "the_F", and each can add a fault of its own. A missing row and an empty form
            // get different messages, as they are mended differently.
            for (const std::string& nounClass : classes) {
                const std::string key = tag.name + "_" + nounClass;
                if (!Has(key)) {
                    faults.Add(
                        fmt::format("{}, {}: \"$#{}$\" needs the key \"{}\" (noun class {}), which "
                                    "loco-0.txt lacks: add that row",
                                    where, language, tag.name, key, nounClass));
                } else if (Text(key, language).empty()) {
                    faults.Add(fmt::format(
                        "{}, {}: \"$#{}$\" reads \"{}\", which is empty in {} in loco-0.txt: "
                        "fill in that form",
                        where, language, tag.name, key, language));
                }
            }
        }
        // Reported after the tags, since one stray sign also shifts the pairing and may produce
        // odd tag names in the faults above.
        if (!balanced) {
            faults.Add(fmt::format(
                "{}, {}: an odd number of \"$\" in \"{}\": every tag needs a \"$\" on both sides",
                where, language, text));
        }
    }

private:
    const HashedGDocData& table_;
};

class ShippedContentTest : public ::testing::Test {
protected:
    // Must stay above `loco`, whose initializer reads it. Every test loads the shipped game anew,
    // so a language set in one test does not carry over to the next.
    ShippedGame game;
    Loco* loco = game.loco;
    const HashedGDocData& LocData() const { return game.LocData(); }
};

// ---- the list of categories and the localization table ----

TEST_F(ShippedContentTest, TheCategoryListAndTheCategoryFilesAgree) {
    // Read separately from the loader, so that a name the loader drops shows up as a difference.
    const auto listed = ListedCategoryNames();
    ASSERT_FALSE(listed.empty()) << "categories.json has no \"categories\" list of names";

    Faults faults;
    std::set<std::string> files;
    for (const auto& entry :
         std::filesystem::directory_iterator(test::ShippedAssetDir() / "categories")) {
        if (entry.path().extension() == ".json") files.insert(entry.path().stem().string());
    }
    // The comparison runs both ways: names without a file here, files without a name in the next
    // loop.
    for (const auto& name : listed) {
        if (!files.contains(name)) {
            faults.Add(fmt::format(
                "categories.json lists \"{}\" but categories/{}.json does not exist", name, name));
        }
    }
    for (const auto& name : files) {
        if (std::find(listed.begin(), listed.end(), name) == listed.end()) {
            faults.Add(fmt::format(
                "categories/{}.json is not listed in categories.json: add \"{}\" to its list "
                "or delete the file",
                name, name));
        }
    }

    // Opened before loading, so that whatever the loader reports above Info level becomes a fault
    // with its own text.
    LogCapture log;
    const CategoryList list = CategoryList::Load(test::ShippedAssetDir());
    for (const LogLine& line : log.Lines()) {
        if (line.level != LogLevel::Info) faults.Add("loading the categories says: " + line.text);
    }
    if (list.categoryConfigs.size() != listed.size()) {
        faults.Add(fmt::format("categories.json lists {} categories but {} loaded", listed.size(),
                               list.categoryConfigs.size()));
    }

    // Every table file belongs to a category (or is the localization table), and no two
    // categories share a sheet.
    // The general tables that every category of the players' own words shares belong to none.
    std::set<std::string> resources{"loco-0",
                                    GDocData::GetFilePath(OurWordsCategory::kGeneralSheet, "1"),
                                    GDocData::GetFilePath(OurWordsCategory::kGeneralSheet, "2")};
    std::map<std::string, std::string> sheetOwner;
    for (const auto& config : list.categoryConfigs) {
        // emplace leaves an existing entry alone, so `fresh` is false for the second user of a
        // sheet and it->second names the first.
        if (auto [it, fresh] = sheetOwner.emplace(config->sheetId, config->name); !fresh) {
            faults.Add(fmt::format(
                "categories/{}.json and categories/{}.json both use the sheet id \"{}\"",
                it->second, config->name, config->sheetId));
        }
        for (const std::string& gid :
             {std::string(), config->questionsGid, config->namesGid, config->descriptionsGid}) {
            const std::string resource = GDocData::GetFilePath(config->sheetId, gid);
            // Each table a category names is noted even if its file is missing; the loop over the
            // folder below uses the set to find files that nobody names.
            resources.insert(resource);
            if (!std::filesystem::is_regular_file(test::ShippedAssetDir() / "resources" /
                                                  test::ResourceFileName(resource))) {
                faults.Add(fmt::format(
                    "categories/{}.json names the table resources/{}, which does not exist",
                    config->name, test::ResourceFileName(resource)));
            }
        }
    }
    for (const auto& entry :
         std::filesystem::directory_iterator(test::ShippedAssetDir() / "resources")) {
        // Only .txt files are held against the set; other files in the folder are ignored.
        if (entry.path().extension() == ".txt" &&
            !resources.contains(entry.path().stem().string())) {
            faults.Add(fmt::format(
                "resources/{} belongs to no category in categories.json: list its category "
                "or delete it",
                entry.path().filename().string()));
        }
    }
    EXPECT_TRUE(faults.Empty()) << faults;
}

TEST_F(ShippedContentTest, TheLocalizationTableIsReadyInEveryLanguage) {
    // Fatal, because LocData() dereferences this optional.
    ASSERT_TRUE(loco->locData.has_value());
    EXPECT_TRUE(LocData().IsReady())
        << "loco-0.txt could not be read to its end: check its quotes, repeated keys "
           "and that every row has as many fields as the header (the log says where)";
    // The key column is not among the headers of the hashed table, so they begin with "comment".
    // That is also why EN_US is expected at index 1 and not 0.
    std::vector<std::string> expected{"comment"};
    expected.insert(expected.end(), kLanguages.begin(), kLanguages.end());
    EXPECT_EQ(LocData().Headers(), expected)
        << "loco-0.txt's header must be key,comment,EN_US,FR,DE,ES,PT_BR";
    EXPECT_EQ(loco->defaultLanguageIndex, 1)
        << "the default language EN_US must be the first language column";
}

TEST_F(ShippedContentTest, TheHowToPageOfTheConfusedRoundQuotesTheVoteAsItReads) {
    for (std::string_view language : kLanguages) {
        SCOPED_TRACE(language);
        loco->SetLanguage(std::string(language));
        const std::string answer = loco->GetString("VoteConfusedButton");
        // An empty answer has to stop the test: searching for an empty string succeeds at position
        // 0 in any text, so the check below would pass without meaning anything.
        ASSERT_FALSE(answer.empty());
        EXPECT_NE(loco->GetString("HowToConfusedBody").find(answer), std::string::npos)
            << "HowToConfusedBody should quote \"" << answer << "\"";
    }
}

TEST_F(ShippedContentTest, TheLocalizationTextsUseOnlyTagsThatExist) {
    const LocTable table(LocData());
    const RowLines lines("loco-0");
    // Interface texts show over any category, so a noun-class tag needs every class in use.
    std::map<std::string, std::set<std::string>> classes;
    // Worked out once per language before the rows are read, as the answer depends on the
    // categories and not on the text.
    for (std::string_view language : kLanguages)
        classes[std::string(language)] = game.NounClassesIn(language);

    // Read again as a plain table, for the rows in file order.
    const GDocData rows(Loco::creationSettings.locSheetId, "");
    Faults faults;
    for (int row = 0; row < rows.RowCount(); ++row) {
        // In the plain table the key is an ordinary column, the first one. It goes into the
        // message so that a translator can find the row by name as well as by line.
        const std::string key = rows.GetDataAt(0, row);
        for (std::string_view language : kLanguages) {
            table.CheckTags(Cell(rows, language, row), language, classes[std::string(language)],
                            fmt::format("{} (key {})", lines.Where(row), key), faults);
        }
    }
    // Without rows the loop would find no faults and the test would pass on an empty table.
    EXPECT_GT(rows.RowCount(), 0) << "loco-0.txt has no rows";
    EXPECT_TRUE(faults.Empty()) << faults;
}

TEST_F(ShippedContentTest, EveryKeyTheCodeUsesIsInTheLocalizationTable) {
    int filesScanned = 0;
    auto uses = test::FindKeysInFolder(test::SourceDir() / "src", &filesScanned);
    ASSERT_TRUE(std::filesystem::is_regular_file(test::SourceDir() / "src" / "content" / "Loco.h"))
        << "the source folder " << test::SourceDir() << " is not the game's source tree";
    // A scan of a wrong or empty folder finds no keys and so no faults; this and the check above
    // make sure that real sources were read.
    ASSERT_GT(filesScanned, 10) << "the scan read no source files";
    // Keys that the text tags read by building their name.
    for (const char* key : {"what", "who", "WHAT", "WHO"})
        uses.push_back({key, "text/TextTags.cpp", 0});

    const LocTable table(LocData());
    Faults faults;
    for (const test::KeyUse& use : uses) {
        // Only the presence of the row matters here.
        if (table.Has(use.key)) continue;
        faults.Add(fmt::format(
            "src/{}:{} uses the key \"{}\", which loco-0.txt lacks: add a row \"{},<comment for "
            "translators>,<EN_US>,<FR>,<DE>,<ES>,<PT_BR>\" (or, for a literal text, show it with "
            "SetKey(text, true))",
            use.file, use.line, use.key, use.key));
    }
    EXPECT_TRUE(faults.Empty()) << faults;
}

// ---- each category ----

// Each rule is one test over every category, so that one failure lists every file to fix.
class ShippedCategoryTest : public ShippedContentTest {
protected:
    void SetUp() override {
        // The tests below loop over the categories and would pass with none. A fatal failure in
        // SetUp makes gtest skip the test body.
        ASSERT_FALSE(game.categories.empty())
            << "no category loads (see TheCategoryListAndTheCategoryFilesAgree)";
    }
};

/// The four tables of a category, each with its role for the messages.
std::vector<std::pair<const LocalizedGDocData*, const char*>> Tables(const Category& category) {
    // The pointers refer to tables inside the category, so the category must outlive the list.
    // NoCellIsEmpty also compares these addresses to recognise a table.
    return {{&category.words, "words"},
            {&category.questions, "questions"},
            {&category.names, "names"},
            {&category.descriptions, "descriptions"}};
}

/// The category's noun class in `language`, as the noun-class tags read it.
std::string NounClass(const Category& category, std::string_view language) {
    const std::string nounClass = Cell(category.names, language, kNounClassRow);
    return nounClass.empty() ? "A" : nounClass;
}

TEST_F(ShippedCategoryTest, TablesAreReadyWithEveryLanguageColumn) {
    for (const auto& category : game.categories) {
        // Unlike the localization table, these have neither a key nor a comment column, so the
        // languages alone make up the header.
        const std::vector<std::string> expected(kLanguages.begin(), kLanguages.end());
        for (const auto& [table, role] : Tables(*category)) {
            const std::string file = test::ResourceFileName(table->filePath);
            EXPECT_TRUE(table->IsReady())
                << file << " (" << role << ") could not be read to its end: check its quotes "
                << "and that every row has as many fields as the header (the log says where)";
            EXPECT_EQ(table->Headers(), expected)
                << file << " (" << role << ") must have the header EN_US,FR,DE,ES,PT_BR";
        }
    }
}

TEST_F(ShippedCategoryTest, HasEnoughWordsAndQuestionsAndSevenNames) {
    for (const auto& category : game.categories) {
        const std::string words = test::ResourceFileName(category->words.filePath);
        // In a category of the players the words are their names, so its words and descriptions
        // must have no rows, while its questions and names are still checked like the others'.
        if (category->IsWhoCategory()) {
            EXPECT_EQ(category->WordCount(), 0)
                << words << ": a category of the players has only the header";
            EXPECT_EQ(category->descriptions.RowCount(), 0)
                << test::ResourceFileName(category->descriptions.filePath)
                << ": a category of the players has only the header";
        } else {
            // The minimum is looked up by the category's name, so it can differ between
            // categories. The failure text subtracts the count from it to say how many words to
            // add.
            const int minWords = test::MinWords(category->Name());
            EXPECT_GE(category->WordCount(), minWords)
                << words << " has " << category->WordCount() << " words; add "
                << minWords - category->WordCount() << " or more (tests/content/ContentRules.h)";
            // Descriptions belong to words by row number, so one row too few or too many would
            // leave them out of step.
            EXPECT_EQ(category->descriptions.RowCount(), category->WordCount())
                << test::ResourceFileName(category->descriptions.filePath)
                << " must have one row per word of " << words;
        }
        const int minQuestions = test::MinQuestions(category->IsWhoCategory());
        EXPECT_GE(category->questions.RowCount(), minQuestions)
            << test::ResourceFileName(category->questions.filePath) << " has "
            << category->questions.RowCount() << " questions; add "
            << minQuestions - category->questions.RowCount()
            << " or more (tests/content/ContentRules.h)";
        // The rows have fixed meanings by position, such as the noun class in row 4, so an extra
        // row is as wrong as a missing one.
        EXPECT_EQ(category->names.RowCount(), kNamesRows)
            << test::ResourceFileName(category->names.filePath)
            << " must have exactly 7 rows: name, Thing, thing, description, noun class, a thing, A "
               "thing";
    }
}

TEST_F(ShippedCategoryTest, NoCellIsEmpty) {
    for (Category* category : game.WithGeneral()) {
        // Faults are gathered per category and checked at the end of its turn without stopping, so
        // a single run reports the gaps of all categories.
        Faults faults;
        for (const auto& [table, role] : Tables(*category)) {
            const RowLines lines(table->filePath);
            const bool allOrNothing = table == &category->descriptions;
            for (int row = 0; row < table->RowCount(); ++row) {
                std::vector<std::string> empty;
                for (std::string_view language : kLanguages) {
                    // A cell holding only spaces counts as empty.
                    if (Trimmed(Cell(*table, language, row)).empty()) empty.emplace_back(language);
                }
                if (empty.empty()) continue;
                // Two places may be blank: any row of the descriptions, and the description row in
                // the names table of a players' category.
                const bool optional =
                    allOrNothing || (table == &category->names && row == kDescriptionRow &&
                                     category->IsWhoCategory());
                // An optional row must be blank in all five languages or in none. A description
                // given only in EN_US and FR is a fault that lists DE, ES and PT_BR.
                if (optional && empty.size() == kLanguages.size()) continue;
                std::string languages;
                for (const auto& l : empty) languages += (languages.empty() ? "" : ", ") + l;
                faults.Add(fmt::format("{} ({}): empty in {}{}", lines.Where(row), role, languages,
                                       optional
                                           ? ": fill it in every language or leave it empty in all"
                                           : ": fill in the translation"));
            }
        }
        EXPECT_TRUE(faults.Empty()) << faults;
    }
}

TEST_F(ShippedCategoryTest, EveryQuestionMarksItsReminder) {
    for (Category* category : game.WithGeneral()) {
        const RowLines lines(category->questions.filePath);
        Faults faults;
        for (int row = 0; row < category->questions.RowCount(); ++row) {
            for (std::string_view language : kLanguages) {
                const std::string text = Cell(category->questions, language, row);
                const auto markers = std::count(text.begin(), text.end(), '%');
                bool emptyPhrase = false;
                // Walks the pairs of % and looks at the phrase between them. It runs only on an
                // even count, so each opening mark has a partner and `close` is always found.
                // "Where would you %keep it%?" has two marks around "keep it"; "%%" encloses
                // nothing and is a fault.
                for (std::size_t open = text.find('%');
                     open != std::string::npos && markers % 2 == 0;) {
                    const std::size_t close = text.find('%', open + 1);
                    if (Trimmed(text.substr(open + 1, close - open - 1)).empty())
                        emptyPhrase = true;
                    open = text.find('%', close + 1);
                }
                // No mark at all is also a fault, since the question would then have no phrase to
                // build its reminder from.
                if (markers == 0 || markers % 2 != 0 || emptyPhrase) {
                    faults.Add(fmt::format(
                        "{}, {}: \"{}\" needs pairs of % around the one or two phrases of its "
                        "reminder, as in \"Where would you %keep it%?\"",
                        lines.Where(row), language, text));
                }
            }
        }
        EXPECT_TRUE(faults.Empty()) << faults;
    }
}

TEST_F(ShippedCategoryTest, EveryReminderFitsItsButton) {
    for (Category* category : game.WithGeneral()) {
        const RowLines lines(category->questions.filePath);
        Faults faults;
        // The language is the outer loop because the reminder is built in the category's current
        // language, which has to be switched before any row is read.
        for (std::string_view language : kLanguages) {
            // The category follows, and Spanish reminders open with "¿".
            loco->SetLanguage(language);
            for (int row = 0; row < category->questions.RowCount(); ++row) {
                // Puts this row alone in play, so that question 0 in the call below is the row
                // being tested.
                category->currentQuestions = {row};
                const std::string reminder = category->GetQuestionReminder(0, kReminderLimit);
                // Counting bytes would be too strict: in UTF-8 an accented letter or "¿" takes two
                // bytes but one place on the button.
                const auto length = Utf8::CharacterCount(reminder);
                if (length > static_cast<std::size_t>(kReminderLimit)) {
                    faults.Add(fmt::format(
                        "{}, {}: the reminder \"{}\" has {} characters, at most {} fit: mark "
                        "shorter phrases with % in \"{}\"",
                        lines.Where(row), language, reminder, length, kReminderLimit,
                        Cell(category->questions, language, row)));
                }
            }
        }
        EXPECT_TRUE(faults.Empty()) << faults;
    }
}

TEST_F(ShippedCategoryTest, SpanishQuestionsOpenWithAnInvertedQuestionMark) {
    for (Category* category : game.WithGeneral()) {
        const RowLines lines(category->questions.filePath);
        Faults faults;
        for (int row = 0; row < category->questions.RowCount(); ++row) {
            // Space before the mark is tolerated. An empty Spanish cell fails here too, in
            // addition to its fault in NoCellIsEmpty.
            const std::string text = Trimmed(Cell(category->questions, "ES", row));
            if (!text.starts_with("¿")) {
                faults.Add(
                    fmt::format("{}, ES: \"{}\" must open with \"¿\"", lines.Where(row), text));
            }
        }
        EXPECT_TRUE(faults.Empty()) << faults;
    }
}

TEST_F(ShippedCategoryTest, NoWordComesTwiceInALanguage) {
    for (const auto& category : game.categories) {
        const RowLines lines(category->words.filePath);
        Faults faults;
        for (std::string_view language : kLanguages) {
            // A new map for each language, so two languages may share a spelling; only repeats
            // within one column count.
            std::map<std::string, int> firstRow;
            for (int row = 0; row < category->words.RowCount(); ++row) {
                const std::string word = Trimmed(Cell(category->words, language, row));
                if (word.empty()) continue;  // NoCellIsEmpty says so
                // Compared trimmed and in lower case, so "Apple" and "apple " collide. The map
                // keeps the row where the word was first seen, and every later repeat is reported
                // against that one.
                const auto [it, fresh] = firstRow.emplace(Utf8::ToLower(word), row);
                if (!fresh) {
                    faults.Add(
                        fmt::format("{}, {}: \"{}\" is already the word of {}: choose another word "
                                    "for one of them",
                                    lines.Where(row), language, word, lines.Where(it->second)));
                }
            }
        }
        EXPECT_TRUE(faults.Empty()) << faults;
    }
}

TEST_F(ShippedCategoryTest, EveryTagExists) {
    const LocTable table(LocData());
    for (Category* category : game.WithGeneral()) {
        Faults faults;
        for (const auto& [tablePtr, role] : Tables(*category)) {
            const RowLines lines(tablePtr->filePath);
            for (int row = 0; row < tablePtr->RowCount(); ++row) {
                for (std::string_view language : kLanguages) {
                    // These texts belong to one category, so only its own noun class in this
                    // language is required, not every class in use as for the interface texts.
                    table.CheckTags(Cell(*tablePtr, language, row), language,
                                    {NounClass(*category, language)},
                                    fmt::format("{} ({})", lines.Where(row), role), faults);
                }
            }
        }
        EXPECT_TRUE(faults.Empty()) << faults;
    }
}

TEST_F(ShippedCategoryTest, NounClassIsACodeOfItsLanguage) {
    // Looked up with at(), which throws for a language that has no entry, so a language added to
    // kLanguages needs its codes listed here as well.
    const std::map<std::string, std::set<std::string>> allowed{{"EN_US", {"A"}},
                                                               {"FR", {"M", "F"}},
                                                               {"DE", {"M", "F", "N"}},
                                                               {"ES", {"M", "F"}},
                                                               {"PT_BR", {"M", "F"}}};
    for (const auto& category : game.categories) {
        const RowLines lines(category->names.filePath);
        Faults faults;
        for (std::string_view language : kLanguages) {
            // Reads the raw cell and not NounClass(), which turns an empty cell into "A". That way
            // a forgotten code is a fault, even in English, where "A" is the only choice.
            const std::string code = Cell(category->names, language, kNounClassRow);
            const auto& codes = allowed.at(std::string(language));
            if (!codes.contains(code)) {
                std::string choices;
                for (const auto& c : codes) choices += (choices.empty() ? "" : " or ") + c;
                faults.Add(
                    fmt::format("{} (noun class), {}: \"{}\" is no noun class of {}: write {}",
                                lines.Where(kNounClassRow), language, code, language, choices));
            }
        }
        EXPECT_TRUE(faults.Empty()) << faults;
    }
}

TEST_F(ShippedCategoryTest, WhiteTextIsReadableOnTheBackgroundColours) {
    for (const auto& category : game.categories) {
        const auto& config = *category->categoryConfig;
        // Both colours of the gradient are tested, since text may lie over either end. The name
        // travels with the colour so that the message can say which field to edit.
        for (const auto& [colour, field] :
             {std::pair{config.backgroundColor, "backgroundColor"},
              std::pair{config.backgroundGradientColor, "backgroundGradientColor"}}) {
            const double contrast = ContrastWithWhite(colour);
            EXPECT_GE(contrast, kMinContrastWithWhite) << fmt::format(
                "categories/{}.json: \"{}\" [{:.2f}, {:.2f}, {:.2f}] has a contrast of "
                "{:.2f}:1 with white text; darken it to at least 4.5:1 (a relative "
                "luminance of at most 0.183)",
                config.name, field, colour.r, colour.g, colour.b, contrast);
        }
    }
}

// Pills, selected buttons and score badges are filled with the accent colour and written in the
// dark accent.
TEST_F(ShippedCategoryTest, DarkTextIsReadableOnTheAccentColour) {
    for (const auto& category : game.categories) {
        const auto& config = *category->categoryConfig;
        // Neither colour is white here, so the general formula is used. It ignores which one is
        // lighter and would accept a light text on a dark accent just as well.
        const double contrast = Contrast(config.secondaryColor, config.darkSecondaryColor);
        EXPECT_GE(contrast, kMinContrastWithWhite) << fmt::format(
            "categories/{}.json: \"darkSecondaryColor\" on \"secondaryColor\" has a contrast of "
            "{:.2f}:1; "
            "make them at least 4.5:1 apart",
            config.name, contrast);
    }
}

}  // namespace
}  // namespace tells
