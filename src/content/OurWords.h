#pragma once
// The players' own categories: reads them from the data folder when the registry builds its
// categories (after the shipped ones), and adds, replaces and removes them while the game runs,
// always on disk first, then in the registry (QuestionMaster), so that the list the players see
// is the list that is saved. A save that fails changes nothing and says why; a game without a
// data folder keeps its new categories for the session only.
//
// It also carries what the category screens hand each other: the category the editor works on,
// and a word list dropped on the window, which the editor opens with before anything is saved.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "content/Category.h"
#include "content/OurWordsRecord.h"
#include "content/WordList.h"
#include "toolkit/Singleton.h"

namespace tells {

class OurWords : public Singleton<OurWords> {
public:
    struct Result {
        /// The category as it is now listed; none when nothing changed.
        CategoryRef category;
        /// Why nothing changed, as a localization key (empty on success).
        std::string error;
        explicit operator bool() const { return category != nullptr; }
    };

    // --- what the category screens hand each other ---
    /// The category the editor opens on; none for a new one.
    std::optional<int> editing;
    /// A word list dropped on the window, for the editor to open with instead of an empty
    /// category.
    std::optional<WordList::Read> droppedList;

    /// Reads every record of the data folder and builds its category; the registry calls this
    /// once, after the shipped categories.
    std::vector<CategoryRef> LoadCategories();

    /// The record of one of the players' categories; none for a shipped one.
    const OurWordsRecord* RecordOf(const Category& category) const;
    const OurWordsRecord* RecordOf(int id) const;
    /// The listed category of `id`, or none.
    CategoryRef CategoryOf(int id) const;
    /// The ids of the players' categories, in list order.
    std::vector<int> Ids() const;

    /// The names of every listed category in the current language, but the one of `except`:
    /// the names a category may not take.
    std::vector<std::string> TakenNames(std::optional<int> except = std::nullopt) const;

    /// Saves `record` (tidied) as a new category and lists it after the others. A name already
    /// taken gets a number added when `renameIfTaken`, else the record is refused.
    Result Add(OurWordsRecord record, bool renameIfTaken = false);
    /// Saves `record` over the category `id`. The words it keeps keep their history.
    Result Replace(int id, OurWordsRecord record);
    /// Removes the category `id` and its files. False, with `error` set (a localization key),
    /// when the file stays.
    bool Remove(int id, std::string* error = nullptr);

private:
    /// The problem that refuses `record`, as a localization key; "" when it may be saved.
    std::string Refusal(const OurWordsRecord& record, std::optional<int> self) const;
    /// Moves the history of the words `after` keeps from `before`'s category to `category`.
    void CarryHistory(const Category& before, const OurWordsRecord& beforeRecord,
                      Category& category, const OurWordsRecord& afterRecord) const;

    std::map<int, OurWordsRecord> records_;
};

}  // namespace tells
