/*
 * Keeps two views of the players' categories in step: records_, the editable words by id, and the
 * registry's list, which holds the playable Category built from each record. Add and Replace both
 * tidy the record, check it against the names in use, write the file, build the Category, and only
 * then update records_ and the registry. A refusal or failed save returns before either is
 * touched. LoadCategories fills records_, so a saved record can be looked up only after it has
 * run.
 */
#include "content/OurWords.h"

#include <algorithm>
#include <unordered_map>

#include "content/OurWordsCategory.h"
#include "content/OurWordsFiles.h"
#include "content/OurWordsRules.h"
#include "content/QuestionMaster.h"
#include "engine/Log.h"
#include "toolkit/FileIO.h"
#include "toolkit/NameRules.h"

namespace tells {
namespace {

constexpr const char* kSaveFailedKey = "OurWordsSaveFailed";
constexpr const char* kRemoveFailedKey = "OurWordsRemoveFailed";

/// A session without a data folder saves nothing by design (start-up said so once); its new
/// categories last for the session.
bool SavesNothing() {
    return FileIO::DataDirectory().empty();
}

}  // namespace

std::vector<CategoryRef> OurWords::LoadCategories() {
    std::vector<CategoryRef> built;
    records_.clear();
    for (OurWordsFiles::Loaded& loaded : OurWordsFiles::LoadAll()) {
        // Build reads the record before the next line moves it into records_; the other way round
        // it would read a moved-from record.
        built.push_back(OurWordsCategory::Build(loaded.id, loaded.record));
        records_.emplace(loaded.id, std::move(loaded.record));
    }
    if (!built.empty()) Log::Info("{} categories of the players' own words", built.size());
    return built;
}

// The pointer leads into records_, whose map nodes stay put when other ids come and go. It holds
// until its own id is removed or LoadCategories clears the map; Replace changes the record behind
// it in place.
const OurWordsRecord* OurWords::RecordOf(int id) const {
    auto found = records_.find(id);
    return found == records_.end() ? nullptr : &found->second;
}

const OurWordsRecord* OurWords::RecordOf(const Category& category) const {
    const std::optional<int> id = OurWordsCategory::IdOf(category);
    return id ? RecordOf(*id) : nullptr;
}

CategoryRef OurWords::CategoryOf(int id) const {
    const QuestionMaster* registry = QuestionMaster::Instance();
    if (!registry) return nullptr;
    for (const CategoryRef& category : registry->categories) {
        // A category without an id cannot match, since an empty optional never equals a number.
        if (category && OurWordsCategory::IdOf(*category) == id) return category;
    }
    return nullptr;
}

std::vector<int> OurWords::Ids() const {
    std::vector<int> ids;
    if (const QuestionMaster* registry = QuestionMaster::Instance()) {
        for (const CategoryRef& category : registry->categories) {
            if (!category) continue;
            if (const std::optional<int> id = OurWordsCategory::IdOf(*category);
                id && records_.contains(*id))
                ids.push_back(*id);
        }
    }
    return ids;
}

std::vector<std::string> OurWords::TakenNames(std::optional<int> except) const {
    std::vector<std::string> names;
    if (const QuestionMaster* registry = QuestionMaster::Instance()) {
        for (const CategoryRef& category : registry->ListedCategories()) {
            // The first test matters: with no `except`, a shipped category's missing id would
            // equal the missing `except`, and its name would drop out of the list.
            if (except && OurWordsCategory::IdOf(*category) == except) continue;
            names.push_back(category->GetCategoryName());
        }
    }
    return names;
}

std::string OurWords::Refusal(const OurWordsRecord& record, std::optional<int> self) const {
    // Only the first finding is reported. Leaving out the name of `self` lets a category keep its
    // own name.
    const std::vector<OurWordsRules::Finding> findings =
        OurWordsRules::Check(record, TakenNames(self));
    return findings.empty() ? std::string() : OurWordsRules::MessageKey(findings.front().problem);
}

OurWords::Result OurWords::Add(OurWordsRecord record, bool renameIfTaken) {
    record = OurWordsRules::Tidy(std::move(record));
    if (renameIfTaken) record.name = OurWordsRules::FreeName(record.name, TakenNames());
    if (std::string refusal = Refusal(record, std::nullopt); !refusal.empty())
        return {nullptr, std::move(refusal)};

    const int id = OurWordsFiles::NextId();
    // NextId looks at files alone, so without a data folder it gives 1 each time, and the ids in
    // records_ must count too. With records 1 and 2 held in memory only, the new category gets 3.
    const int listedId = std::max(id, records_.empty() ? 1 : records_.rbegin()->first + 1);
    if (!SavesNothing() && !OurWordsFiles::Save(listedId, record)) return {nullptr, kSaveFailedKey};
    CategoryRef category = OurWordsCategory::Build(listedId, record);
    records_[listedId] = std::move(record);
    if (QuestionMaster* registry = QuestionMaster::Instance()) registry->AddCategory(category);
    Log::Info("Added the category {} ({})", category->GetCategoryName(), category->Name());
    return {category, {}};
}

OurWords::Result OurWords::Replace(int id, OurWordsRecord record) {
    auto found = records_.find(id);
    const CategoryRef before = CategoryOf(id);
    if (found == records_.end() || !before) return {nullptr, kSaveFailedKey};
    record = OurWordsRules::Tidy(std::move(record));
    if (std::string refusal = Refusal(record, id); !refusal.empty())
        return {nullptr, std::move(refusal)};
    if (!SavesNothing() && !OurWordsFiles::Save(id, record)) return {nullptr, kSaveFailedKey};

    CategoryRef category = OurWordsCategory::Build(id, record);
    // CarryHistory needs the old and the new record side by side, so it runs before the next line
    // overwrites the old one.
    CarryHistory(*before, found->second, *category, record);
    found->second = std::move(record);
    if (QuestionMaster* registry = QuestionMaster::Instance())
        registry->ReplaceCategory(before, category);
    Log::Info("Saved the category {} ({})", category->GetCategoryName(), category->Name());
    return {category, {}};
}

bool OurWords::Remove(int id, std::string* error) {
    if (!SavesNothing()) {
        if (SaveResult removed = OurWordsFiles::Remove(id); !removed) {
            Log::Warning("Could not remove the category {}: {}", OurWordsCategory::IdentifierOf(id),
                         removed.error);
            if (error) *error = kRemoveFailedKey;
            return false;
        }
    }
    // Reached only when the record file is gone or nothing is saved at all; a failed removal has
    // already returned with the category still listed.
    const CategoryRef category = CategoryOf(id);
    records_.erase(id);
    if (QuestionMaster* registry = QuestionMaster::Instance(); registry && category)
        registry->RemoveCategory(category);
    Log::Info("Removed the category {}", OurWordsCategory::IdentifierOf(id));
    return true;
}

void OurWords::CarryHistory(const Category& before, const OurWordsRecord& beforeRecord,
                            Category& category, const OurWordsRecord& afterRecord) const {
    // Word indices follow the words; the questions start afresh, since the questions a
    // category keeps depend on its words.
    std::unordered_map<std::string, std::int32_t> indexOf;
    for (std::size_t i = 0; i < afterRecord.words.size(); ++i)
        indexOf.emplace(NameRules::ComparisonKey(afterRecord.words[i].word),
                        static_cast<std::int32_t>(i));
    CategoryHistory history;
    // Say the words were apple, pear, plum with history 2, 0, and are now plum, apple: 2 (plum)
    // becomes 0 and 0 (apple) becomes 1, giving 0, 1. An entry for pear would be dropped.
    for (const std::int32_t old : before.history.words) {
        // An index outside the old word list is skipped, as it would read past the vector.
        if (old < 0 || static_cast<std::size_t>(old) >= beforeRecord.words.size()) continue;
        auto kept = indexOf.find(
            NameRules::ComparisonKey(beforeRecord.words[static_cast<std::size_t>(old)].word));
        if (kept != indexOf.end()) history.words.push_back(kept->second);
    }
    category.history = std::move(history);
    if (!SavesNothing()) FileIO::SaveFile(category.saveFilePath, category.history);
}

}  // namespace tells
