/*
 * Builds a playable Category in memory from a record: a config plus four tables for words,
 * questions, names and hints. Build drives the rest, with NamesTable and QuestionsTable deriving
 * their tables from the shipped general sheet and SameInEveryLanguage repeating the group's own
 * texts under each language header. The secrecy check cuts both the words and the questions into
 * folded words and compares runs of them, so both sides must go through FoldedWords and Joined.
 * IdentifierOf and IdOf convert between an id and its identifier, and IdOf turns away any spelling
 * IdentifierOf would not produce.
 */
#include "content/OurWordsCategory.h"

#include <algorithm>
#include <charconv>
#include <memory>
#include <set>

#include "content/CategoryConfig.h"
#include "content/OurWordsPalette.h"
#include "engine/Log.h"
#include "engine/Unicode.h"
#include "engine/Utf8.h"

namespace tells::OurWordsCategory {
namespace {

// OurWordsFiles has the same text as its file name stem and hands file names to IdOf, so the two
// constants must stay equal.
constexpr const char* kIdPrefix = "ourwords-";
/// A word of more words than this cannot hide in a question.
constexpr std::size_t kLongestWordRun = 8;

/// The words of `text`, folded: runs of letters, numbers and marks.
std::vector<std::string> FoldedWords(std::string_view text) {
    const std::string folded = Unicode::FoldedKey(text);
    std::vector<std::string> words;
    std::string current;
    for (std::size_t at = 0; at < folded.size();) {
        std::size_t length = 1;
        const char32_t c = Utf8::Decode(folded, at, &length);
        // A decode that consumes nothing would leave `at` where it is and loop forever.
        if (length == 0) break;
        // Combining marks count as part of the word; otherwise a letter followed by its mark would
        // be split in two.
        if (Unicode::IsLetterOrNumber(c) || Unicode::IsMark(c)) {
            current.append(folded, at, length);
        } else if (!current.empty()) {
            words.push_back(std::move(current));
            current.clear();
        }
        at += length;
    }
    // Text that ends in a letter has no separator after it to push the last word.
    if (!current.empty()) words.push_back(std::move(current));
    return words;
}

std::string Joined(const std::vector<std::string>& words, std::size_t from, std::size_t count) {
    std::string joined;
    for (std::size_t i = from; i < from + count; ++i) {
        if (i > from) joined += ' ';
        joined += words[i];
    }
    return joined;
}

/// Every run of up to kLongestWordRun consecutive words of the question, joined by spaces.
void AddRuns(std::string_view question, std::set<std::string>& runs) {
    // "is it red" yields six runs: "is", "is it", "is it red", "it", "it red" and "red". The bound
    // on from + count keeps Joined inside the vector, which it does not check itself.
    const std::vector<std::string> words = FoldedWords(question);
    for (std::size_t from = 0; from < words.size(); ++from) {
        for (std::size_t count = 1; count <= kLongestWordRun && from + count <= words.size();
             ++count) {
            runs.insert(Joined(words, from, count));
        }
    }
}

// The search resumes after the inserted value, so a value that contains the placeholder is not
// replaced again. The placeholder must not be empty, or the loop would not end.
void Replace(std::string& text, std::string_view placeholder, std::string_view value) {
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size())) {
        text.replace(at, placeholder.size(), value);
    }
}

/// The names table: "general-2" with the group's name in row 0 and its description in row 3,
/// cut to the seven rows of a names table.
LocalizedGDocData NamesTable(const std::string& sheetId, const OurWordsRecord& record) {
    const LocalizedGDocData general(kGeneralSheet, "2");
    std::vector<std::string> headers = general.Headers();
    // Without any header there would be no column to hold the group's name, so one is made up.
    if (headers.empty()) headers = {"EN_US"};
    const int languageColumn = [&] {
        auto found = std::find(headers.begin(), headers.end(), record.language);
        return found == headers.end() ? -1 : static_cast<int>(found - headers.begin());
    }();
    const std::string count = std::to_string(record.words.size());
    std::vector<std::vector<std::string>> columns(headers.size());
    for (std::size_t c = 0; c < headers.size(); ++c) {
        const int column = static_cast<int>(c);
        std::vector<std::string>& rows = columns[c];
        for (int row = 0; row < kLanguagePhraseRow; ++row)
            rows.push_back(general.GetDataAt(column, row));
        rows[0] = record.name;
        // With headers EN_US, FR, DE and a record in FR, languageColumn is 1: the phrase is in row
        // 7 + 1 = 8 and the plain description in row 7 + 3 = 10. For a language not among the
        // headers the phrase stays empty, and so the plain description is taken. An empty phrase
        // cell has the same effect for that one column.
        const int phraseRow = kLanguagePhraseRow + languageColumn;
        const int plainRow = kLanguagePhraseRow + static_cast<int>(headers.size());
        std::string phrase = languageColumn >= 0 ? general.GetDataAt(column, phraseRow) : "";
        std::string description =
            phrase.empty() ? general.GetDataAt(column, plainRow) : general.GetDataAt(column, 3);
        Replace(description, "{count}", count);
        Replace(description, "{language}", phrase);
        rows[3] = std::move(description);
    }
    return LocalizedGDocData::FromColumns(sheetId, "2", std::move(headers), std::move(columns));
}

/// The general questions, without those that would give one of the words away.
LocalizedGDocData QuestionsTable(const std::string& sheetId, const OurWordsRecord& record) {
    const LocalizedGDocData general(kGeneralSheet, "1");
    std::vector<int> kept = QuestionsKeepingWordsSecret(general, record.words);
    // The minimum is capped by the size of the table. Of 60 questions with 40 dropped, 20 remain,
    // fewer than 24, so all 60 come back; of 30 with 5 dropped, 25 remain and the cut stands. A
    // table of only 10 gets them all back as soon as one is dropped.
    if (static_cast<int>(kept.size()) < std::min(kMinQuestions, general.RowCount())) {
        Log::Info(
            "Category {}: {} of the {} general questions hold one of its words; all of them are "
            "kept, or a round could run short",
            record.name, general.RowCount() - static_cast<int>(kept.size()), general.RowCount());
        kept.clear();
        for (int row = 0; row < general.RowCount(); ++row) kept.push_back(row);
    }
    std::vector<std::vector<std::string>> columns(general.Headers().size());
    for (std::size_t c = 0; c < columns.size(); ++c) {
        for (int row : kept) columns[c].push_back(general.GetDataAt(static_cast<int>(c), row));
    }
    return LocalizedGDocData::FromColumns(sheetId, "1", general.Headers(), std::move(columns));
}

/// A table with one row per word, the same column in every language of `headers`.
LocalizedGDocData SameInEveryLanguage(const std::string& sheetId, const char* gid,
                                      const std::vector<std::string>& headers,
                                      std::vector<std::string> rows) {
    std::vector<std::vector<std::string>> columns(headers.size(), rows);
    return LocalizedGDocData::FromColumns(sheetId, gid, headers, std::move(columns));
}

}  // namespace

std::string IdentifierOf(int id) {
    return kIdPrefix + std::to_string(id);
}

std::optional<int> IdOf(const std::string& identifier) {
    const std::string_view prefix = kIdPrefix;
    if (!identifier.starts_with(prefix)) return std::nullopt;
    const std::string_view digits = std::string_view(identifier).substr(prefix.size());
    const bool decimal =
        std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    // "ourwords-12" gives 12, while "ourwords-", "ourwords-0" and "ourwords-012" give none, so
    // each id has exactly one spelling. Nine digits at most keep the value within a 32-bit int.
    // The empty test has to come before front(), and all_of alone would accept an empty string.
    if (!decimal || digits.empty() || digits.size() > 9 || digits.front() == '0')
        return std::nullopt;
    int id = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return id;
}

std::optional<int> IdOf(const Category& category) {
    return IdOf(category.Name());
}

std::vector<int> QuestionsKeepingWordsSecret(const LocalizedGDocData& questions,
                                             const std::vector<OurWord>& words) {
    std::vector<std::string> secrets;
    for (const OurWord& entry : words) {
        const std::vector<std::string> parts = FoldedWords(entry.word);
        // A word made only of symbols leaves no parts to look for, and one longer than the longest
        // run could never be found among the runs.
        if (!parts.empty() && parts.size() <= kLongestWordRun)
            secrets.push_back(Joined(parts, 0, parts.size()));
    }
    std::vector<int> kept;
    for (int row = 0; row < questions.RowCount(); ++row) {
        std::set<std::string> runs;
        for (int column = 0; column < questions.ColumnCount(); ++column)
            AddRuns(questions.GetDataAt(column, row), runs);
        // The runs of all languages of the row are pooled, so a hit in one language drops the
        // question in every language. Comparing whole runs means "car" is found in "Is it a car?"
        // but not in "Is it scary?".
        const bool givesAway = std::any_of(secrets.begin(), secrets.end(),
                                           [&](const std::string& s) { return runs.contains(s); });
        if (!givesAway) kept.push_back(row);
    }
    return kept;
}

CategoryRef Build(int id, const OurWordsRecord& record) {
    const std::string identifier = IdentifierOf(id);
    auto config = std::make_shared<CategoryConfigSO>();
    config->name = identifier;
    config->sheetId = identifier;
    // These gids must match the ones the tables are made with: "1" in QuestionsTable, "2" in
    // NamesTable and "3" for the hints below.
    config->questionsGid = "1";
    config->namesGid = "2";
    config->descriptionsGid = "3";
    const OurWordsPalette::Entry& colours = OurWordsPalette::At(record.palette);
    config->backgroundColor = colours.background;
    config->backgroundGradientColor = colours.gradient;
    config->secondaryColor = colours.accent;
    config->darkSecondaryColor = colours.darkAccent;
    config->iconForeground = Sprite::Emoji(record.emoji);
    config->iconBackground = Sprite::Emoji(record.emoji);
    config->spriteSet = {Sprite::Emoji(record.emoji)};

    LocalizedGDocData questions = QuestionsTable(identifier, record);
    LocalizedGDocData names = NamesTable(identifier, record);
    // Copied before `names` is moved into the tables. Sharing these headers gives the words and
    // hints the same language columns as the names.
    const std::vector<std::string> headers = names.Headers();
    std::vector<std::string> words, hints;
    // Both lists grow together, even for an empty hint, so row i of the hints belongs to row i of
    // the words.
    for (const OurWord& entry : record.words) {
        words.push_back(entry.word);
        hints.push_back(entry.hint);
    }
    CategoryTables tables{SameInEveryLanguage(identifier, "0", headers, std::move(words)),
                          std::move(questions), std::move(names),
                          SameInEveryLanguage(identifier, "3", headers, std::move(hints))};
    return std::make_shared<Category>(std::move(config), std::move(tables));
}

}  // namespace tells::OurWordsCategory
