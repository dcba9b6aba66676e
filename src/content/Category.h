#pragma once
// One theme of play: its secret words, the questions players ask each other, its names in
// every language and a description per word, each a localized sheet table of the category's
// spreadsheet. It draws the round's word and questions so that recent ones do not come back
// soon, keeping that history in "{sheetId}-history" across restarts, and draws the wrong
// options of the out player's guess.
//
// A category whose words table is empty plays with the players' names, which the session puts
// in as custom words before each round. The tables follow the localization service's language.
//
// The draws answer what the content allows: with too few words or questions they return what
// they can and log a warning, and they never read past the end of a table.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/CategoryConfig.h"
#include "content/CategoryHistory.h"
#include "content/LocalizedGDocData.h"
#include "engine/Event.h"

namespace tells {

/// The four tables of a category, for a category whose tables are not shipped resources.
struct CategoryTables {
    LocalizedGDocData words;
    LocalizedGDocData questions;
    LocalizedGDocData names;
    LocalizedGDocData descriptions;
};

class Category {
public:
    /// Builds the four tables from the configuration's sheet, takes the current language (and
    /// follows its changes) and reads the history.
    explicit Category(CategoryConfigRef categoryConfig);
    /// The same with tables made elsewhere (a category of the players' own words).
    Category(CategoryConfigRef categoryConfig, CategoryTables tables);
    Category(const Category&) = delete;
    Category& operator=(const Category&) = delete;

    /// The chance that one older word returns to the pool after a draw.
    static constexpr float reAddChance = 0.2f;

    CategoryConfigRef categoryConfig;
    LocalizedGDocData words;
    LocalizedGDocData questions;
    LocalizedGDocData names;
    LocalizedGDocData descriptions;
    /// Replaces the words table when non-empty.
    std::vector<std::string> customWords;
    /// The round's secret word; -1 until the first draw.
    std::int32_t currentWord = -1;
    /// The round's question indices, in draw order.
    std::vector<std::int32_t> currentQuestions;
    CategoryHistory history;
    /// "{sheetId}-history", in the data folder.
    std::string saveFilePath;

    const std::string& Name() const { return categoryConfig->name; }
    bool IsWhoCategory() const { return categoryConfig->isWhoCategory; }
    /// Rows of the words table (the custom words do not count).
    std::int32_t WordCount() const { return words.RowCount(); }
    std::int32_t CustomWordCount() const { return static_cast<std::int32_t>(customWords.size()); }
    std::int32_t CurrentWordIndex() const { return currentWord; }
    bool IsReady() const { return words.IsReady() && questions.IsReady(); }

    void SetCustomWords(std::vector<std::string> newWords) { customWords = std::move(newWords); }
    void SetLanguage(const std::string& languageKey);

    /// Draws the round's word, away from the recent ones, and records it; -1 without words.
    std::int32_t SetRandomWord();
    /// Draws `count` questions for the round into `currentQuestions`: never one of the previous
    /// round's while the others are enough; otherwise the ones asked longest ago come back.
    void SetRandomQuestions(std::int32_t count);
    /// `count` different word indices other than the current word, in random order.
    std::vector<std::int32_t> GetOptions(std::int32_t count) const;

    /// The current word, or word `index` (a custom word when there are any); "" outside.
    std::string GetWord() const { return GetWord(currentWord); }
    std::string GetWord(std::int32_t index) const;
    /// The current word has a description in the current language (no fallback).
    bool HasDescription() const { return HasDescription(currentWord); }
    bool HasDescription(std::int32_t index) const { return descriptions.HasDataAt(index); }
    std::string GetDescription() const { return GetDescription(currentWord); }
    std::string GetDescription(std::int32_t index) const { return descriptions.GetDataAt(index); }
    /// The round's question number `index`, without its "%" markers.
    std::string GetQuestion(std::int32_t index) const;
    /// A short form of the round's question number `index`: its marked phrases as a question,
    /// or, without markers, its first `characterLimit` characters without the final one.
    std::string GetQuestionReminder(std::int32_t index, std::int32_t characterLimit) const;

    std::string GetCategoryName() const { return names.GetDataAt(0); }
    std::string GetThingUpper() const { return names.GetDataAt(1); }
    std::string GetThingLower() const { return names.GetDataAt(2); }
    bool HasCategoryDescription() const { return names.HasDataAt(3); }
    std::string GetCategoryDescription() const { return names.GetDataAt(3); }
    std::string GetNounClass() const { return names.GetDataAt(4); }
    std::string GetArticleThingLower() const { return names.GetDataAt(5); }
    std::string GetArticleThingUpper() const { return names.GetDataAt(6); }

private:
    /// The number of words a draw chooses from: the custom words when there are any.
    std::int32_t DrawableWordCount() const;
    /// The question's raw text (markers included); "" with a warning when there is no such
    /// question this round.
    std::string QuestionText(std::int32_t index) const;
    void SaveHistory() const;

    /// False when the history file could not be read: it must not be replaced this run.
    bool historyMaySave = true;
    /// The empty questions table has been reported (once per run, not every round).
    bool reportedNoQuestions = false;
    /// The table has fewer questions than a round asked for, and the log has said so.
    bool reportedTooFewQuestions = false;
    Subscription languageChanged;
};

using CategoryRef = std::shared_ptr<Category>;

}  // namespace tells
