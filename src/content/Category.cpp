#include "content/Category.h"

#include "content/Loco.h"
#include "content/Punctuation.h"
#include "engine/AppContext.h"
#include "engine/Log.h"
#include "engine/Utf8.h"
#include "toolkit/FileIO.h"
#include "toolkit/Utils.h"

#include <algorithm>

namespace tells {
namespace {

/// The most recent draws that the re-add chance never gives back.
constexpr std::size_t kProtectedRecentWords = 5;

bool Contains(const std::vector<std::int32_t>& list, std::int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

std::vector<std::string> SplitAtMarkers(const std::string& text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    for (;;) {
        const std::size_t marker = text.find('%', start);
        pieces.push_back(text.substr(start, marker - start));
        if (marker == std::string::npos) break;
        start = marker + 1;
    }
    return pieces;
}

/// Takes the entry at a random position of `pool` out of it.
std::int32_t TakeRandom(std::vector<std::int32_t>& pool, Random& random) {
    const int position = random.Range(0, static_cast<int>(pool.size()));
    const std::int32_t value = pool[static_cast<std::size_t>(position)];
    pool.erase(pool.begin() + position);
    return value;
}

CategoryTables TablesOf(const CategoryConfigSO& config) {
    return {LocalizedGDocData(config.sheetId, ""),
            LocalizedGDocData(config.sheetId, config.questionsGid),
            LocalizedGDocData(config.sheetId, config.namesGid),
            LocalizedGDocData(config.sheetId, config.descriptionsGid)};
}

}  // namespace

Category::Category(CategoryConfigRef config) : Category(config, TablesOf(*config)) {}

Category::Category(CategoryConfigRef config, CategoryTables tables)
    : categoryConfig(std::move(config)),
      words(std::move(tables.words)),
      questions(std::move(tables.questions)),
      names(std::move(tables.names)),
      descriptions(std::move(tables.descriptions)) {
    // The tables report their fault at information level; a category with a broken table
    // plays with less than its content, which deserves a warning that names the table.
    for (const LocalizedGDocData* table : {&words, &questions, &names, &descriptions}) {
        if (!table->IsReady()) {
            Log::Warning(
                "Category {}: table {} is missing or broken; {} rows read before the fault are "
                "used",
                Name(), table->filePath, table->RowCount());
        }
    }
    if (Loco* loco = Loco::Instance()) {
        SetLanguage(loco->CurrentLanguageKey());
        languageChanged = loco->OnLanguageChanged.Subscribe([this] {
            if (Loco* current = Loco::Instance()) SetLanguage(current->CurrentLanguageKey());
        });
    }
    saveFilePath = categoryConfig->sheetId + "-history";
    // The history only steers the draws: a fresh one is fine, but what was there is kept.
    FileIO::LoadedRecord<CategoryHistory> loaded =
        FileIO::LoadOrFresh<CategoryHistory>(saveFilePath);
    history = std::move(loaded.record);
    historyMaySave = loaded.MaySave();
    customWords = {};
}

void Category::SetLanguage(const std::string& languageKey) {
    words.SetLanguage(languageKey);
    questions.SetLanguage(languageKey);
    names.SetLanguage(languageKey);
    descriptions.SetLanguage(languageKey);
}

std::int32_t Category::DrawableWordCount() const {
    return customWords.empty() ? WordCount() : CustomWordCount();
}

std::int32_t Category::SetRandomWord() {
    const std::int32_t n = DrawableWordCount();
    if (n == 0) return -1;
    auto& used = history.words;

    // Every word but the last one played is available again once all have been used.
    if (used.size() >= static_cast<std::size_t>(n) && !used.empty())
        used.erase(used.begin(), used.end() - 1);
    // A single word cannot be kept away from itself.
    if (used.size() >= static_cast<std::size_t>(n)) used.clear();

    const auto stale =
        std::count_if(used.begin(), used.end(), [n](std::int32_t i) { return i < 0 || i >= n; });
    if (stale > 0) {
        Log::Warning("Category {}: its history holds {} word indices outside its {} words", Name(),
                     stale, n);
    }

    Random& random = AppContext::Current().GetRandom();
    const std::int32_t h = static_cast<std::int32_t>(used.size());
    // At most h of the n - r indices from r up are used and n - r > h: the walk ends below n.
    std::int32_t word = random.Range(0, n - h);
    while (Contains(used, word)) ++word;
    currentWord = word;
    used.push_back(currentWord);

    if (used.size() > kProtectedRecentWords && random.Value() <= reAddChance) {
        const int position = random.Range(0, static_cast<int>(used.size() - kProtectedRecentWords));
        used.erase(used.begin() + position);
    }
    SaveHistory();
    return currentWord;
}

void Category::SetRandomQuestions(std::int32_t count) {
    currentQuestions = {};
    if (count < 0) {
        Log::Warning("Category {}: asked for {} questions", Name(), count);
        count = 0;
    }
    const std::int32_t q = questions.RowCount();
    auto& used = history.questions;
    // Indices that a longer table left behind can never be drawn again; they would only keep
    // real questions away.
    std::erase_if(used, [q](std::int32_t i) { return i < 0 || i >= q; });

    // Once too few fresh questions are left, the older ones come back. The previous round's
    // stay away while the others are enough for this round; when they are not, the ones asked
    // longest ago come back first (the history is in the order the turns asked them).
    if (static_cast<std::int64_t>(used.size()) >= static_cast<std::int64_t>(q) - count) {
        const std::int32_t keep =
            std::clamp(history.lastQuestionBatchCount, 0, std::max(q - count, 0));
        if (used.size() > static_cast<std::size_t>(keep))
            used.erase(used.begin(), used.end() - keep);
    }

    std::vector<std::int32_t> available;
    for (std::int32_t i = 0; i < q; ++i) {
        if (!Contains(used, i)) available.push_back(i);
    }
    Random& random = AppContext::Current().GetRandom();
    auto draw = [&](std::vector<std::int32_t>& pool) {
        const std::int32_t question = TakeRandom(pool, random);
        currentQuestions.push_back(question);
        used.push_back(question);
    };
    const auto wanted = static_cast<std::size_t>(count);
    while (currentQuestions.size() < wanted && !available.empty()) draw(available);

    if (currentQuestions.size() < wanted) {
        if (q == 0) {
            // Said once: the table stays empty for the whole run.
            if (!reportedNoQuestions) {
                Log::Warning("Category {}: no questions to draw {} from", Name(), count);
                reportedNoQuestions = true;
            }
        } else {
            // Fewer questions than turns: a fault of the content, said once per category.
            // Every turn still gets a question, some of them twice.
            if (!reportedTooFewQuestions) {
                reportedTooFewQuestions = true;
                Log::Warning("Category {}: only {} questions for a round of {} turns", Name(), q,
                             count);
            }
            while (currentQuestions.size() < wanted) {
                std::vector<std::int32_t> pool;
                for (std::int32_t i = 0; i < q; ++i) pool.push_back(i);
                while (currentQuestions.size() < wanted && !pool.empty()) draw(pool);
            }
        }
    }
    history.lastQuestionBatchCount = count;
    SaveHistory();
}

std::vector<std::int32_t> Category::GetOptions(std::int32_t count) const {
    std::vector<std::int32_t> candidates;
    const std::int32_t n = DrawableWordCount();
    for (std::int32_t i = 0; i < n; ++i) {
        if (i != currentWord) candidates.push_back(i);
    }
    if (count > static_cast<std::int32_t>(candidates.size())) {
        Log::Warning("Category {}: {} options asked for, only {} other words", Name(), count,
                     candidates.size());
    }
    Random& random = AppContext::Current().GetRandom();
    std::vector<std::int32_t> options;
    while (static_cast<std::int32_t>(options.size()) < count && !candidates.empty()) {
        options.push_back(TakeRandom(candidates, random));
    }
    return options;
}

std::string Category::GetWord(std::int32_t index) const {
    if (customWords.empty()) return words.GetDataAt(index);
    if (index < 0 || index >= CustomWordCount()) return "";
    return customWords[static_cast<std::size_t>(index)];
}

std::string Category::QuestionText(std::int32_t index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= currentQuestions.size()) {
        Log::Warning("Category {}: no question {} this round ({} drawn)", Name(), index,
                     currentQuestions.size());
        return "";
    }
    return questions.GetDataAt(currentQuestions[static_cast<std::size_t>(index)]);
}

std::string Category::GetQuestion(std::int32_t index) const {
    const std::string text = QuestionText(index);
    const auto pieces = SplitAtMarkers(text);
    if (pieces.size() == 1) return text;
    std::string joined;
    for (const auto& piece : pieces) joined += piece;
    return joined;
}

std::string Category::GetQuestionReminder(std::int32_t index, std::int32_t characterLimit) const {
    const std::string text = QuestionText(index);
    const auto pieces = SplitAtMarkers(text);
    if (pieces.size() == 1) {
        const auto length = static_cast<std::int64_t>(Utf8::CharacterCount(text));
        if (length == 0) {
            Log::Warning("Category {}: question {} of this round has no text", Name(), index);
            return "";
        }
        // The final character, as a rule the question mark, never shows.
        const std::int64_t k = std::clamp<std::int64_t>(characterLimit, 0, length - 1);
        return Utf8::Truncate(text, static_cast<std::size_t>(k));
    }
    std::string phrases;
    for (std::size_t i = 1; i < pieces.size(); i += 2) {
        if (i > 1) phrases += ' ';
        phrases += pieces[i];
    }
    Loco* loco = Loco::Instance();
    const std::string language = loco ? loco->GetLanguageSetting() : std::string();
    std::string reminder = Utils::UppercaseFirst(phrases);
    reminder += Punctuation::SpaceBeforeDoublePunctuation(language);
    reminder += '?';
    if (language == "ES") reminder = "¿" + reminder;
    return reminder;
}

void Category::SaveHistory() const {
    // FileIO reports a failed save.
    if (historyMaySave) FileIO::SaveFile(saveFilePath, history);
}

}  // namespace tells
