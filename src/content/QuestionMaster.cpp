#include "content/QuestionMaster.h"

#include "content/OurWords.h"
#include "engine/AppContext.h"
#include "engine/Log.h"
#include "persistence/SavedState.h"

#include <algorithm>

namespace tells {

void QuestionMaster::Start() {
    if (categoriesBuilt) return;
    categoriesBuilt = true;

    categories = {};
    // The saved state follows the current category, so the choice is on record when the
    // state is next written.
    Listen(OnCategoryChanged, [this] {
        if (SavedState* state = SavedState::Instance()) state->data.category = currentCategoryIndex;
    });
    // The index names a configuration; refused ones drop out of the list, so it follows the
    // one it named (or falls back to the first one left).
    const CategoryConfigRef first =
        currentCategoryIndex >= 0 &&
                static_cast<std::size_t>(currentCategoryIndex) < categoryList.categoryConfigs.size()
            ? categoryList.categoryConfigs[static_cast<std::size_t>(currentCategoryIndex)]
            : nullptr;
    std::vector<CategoryConfigRef> kept;
    for (const CategoryConfigRef& config : categoryList.categoryConfigs) {
        if (!config) continue;
        auto category = std::make_shared<Category>(config);
        // Only the players' category plays without words of its own (with the players'
        // names); any other whose words table holds just its header would silently do the
        // same. (A missing table has been reported as such by the category.)
        if (category->words.IsReady() && category->WordCount() == 0 && !category->IsWhoCategory()) {
            Log::Warning(
                "Category {}: its words table {} has a header but no words; category skipped",
                category->Name(), category->words.filePath);
            continue;
        }
        kept.push_back(config);
        categories.push_back(std::move(category));
    }
    categoryList.categoryConfigs = std::move(kept);
    // The groups' own categories come after every shipped one, so the shipped ones keep their
    // places in the list.
    if (OurWords* ours = OurWords::Instance()) {
        for (CategoryRef& category : ours->LoadCategories()) {
            categoryList.categoryConfigs.push_back(category->categoryConfig);
            categories.push_back(std::move(category));
        }
    }
    if (first) {
        auto found = std::find(categoryList.categoryConfigs.begin(),
                               categoryList.categoryConfigs.end(), first);
        if (found != categoryList.categoryConfigs.end()) {
            currentCategoryIndex =
                static_cast<std::int32_t>(found - categoryList.categoryConfigs.begin());
        } else if (!categories.empty()) {
            currentCategoryIndex = 0;
        }
    }
    ChooseCategory(currentCategoryIndex);
}

std::vector<CategoryRef> QuestionMaster::ListedCategories() const {
    std::vector<CategoryRef> listed;
    for (const CategoryRef& category : categories) {
        if (category && !category->categoryConfig->isHidden) listed.push_back(category);
    }
    return listed;
}

void QuestionMaster::OnDestroy() {
    Singleton<QuestionMaster>::OnDestroy();
    // The categories end their language subscriptions with them; anyone still holding one
    // keeps a category that simply stops following the language.
    currentCategory = nullptr;
    categories.clear();
}

void QuestionMaster::ChooseCategory(const CategoryRef& category) {
    if (category == currentCategory) return;
    currentCategory = category;
    auto found = std::find(categories.begin(), categories.end(), category);
    currentCategoryIndex = (category && found != categories.end())
                               ? static_cast<std::int32_t>(found - categories.begin())
                               : -1;
    if (category) {
        Log::Info("Choose {}", category->Name());
        Log::Info("Index {}", currentCategoryIndex);
    } else {
        Log::Info("Null category");
    }
    OnCategoryChanged.Raise();
    OnPostCategoryChanged.Raise();
}

void QuestionMaster::ChooseCategory(std::int32_t categoryIndex) {
    if (categoryIndex < 0 || static_cast<std::size_t>(categoryIndex) >= categories.size()) {
        Log::Error("Category index {} is outside the {} categories; the current category stays",
                   categoryIndex, categories.size());
        return;
    }
    ChooseCategory(categories[static_cast<std::size_t>(categoryIndex)]);
}

void QuestionMaster::ChooseCategory(const std::string& name) {
    ChooseCategory(GetCategory(name));
}

void QuestionMaster::ChooseRandomCategory() {
    // Any category the picker lists may come up, except the one being played.
    std::vector<std::int32_t> candidates;
    for (std::size_t i = 0; i < categories.size(); ++i) {
        const Category& category = *categories[i];
        if (categories[i] == currentCategory || category.categoryConfig->isHidden) continue;
        candidates.push_back(static_cast<std::int32_t>(i));
    }
    if (candidates.empty()) {
        Log::Warning(
            "No other category to choose at random ({} categories); the current category stays",
            categories.size());
        return;
    }
    const int draw =
        AppContext::Current().GetRandom().Range(0, static_cast<int>(candidates.size()));
    const std::int32_t result = candidates[static_cast<std::size_t>(draw)];
    Log::Info("New category {}", result);
    ChooseCategory(result);
}

CategoryRef QuestionMaster::GetCategory(const std::string& name) const {
    for (const CategoryRef& c : categories) {
        if (c->Name() == name) return c;
    }
    Log::Error("Category {} not found!", name);
    return nullptr;
}

void QuestionMaster::AddCategory(CategoryRef category) {
    if (!category) return;
    categoryList.categoryConfigs.push_back(category->categoryConfig);
    categories.push_back(std::move(category));
}

void QuestionMaster::ReplaceCategory(const CategoryRef& category, CategoryRef replacement) {
    auto found = std::find(categories.begin(), categories.end(), category);
    if (!replacement || !category || found == categories.end()) return;
    const auto at = static_cast<std::size_t>(found - categories.begin());
    if (at < categoryList.categoryConfigs.size())
        categoryList.categoryConfigs[at] = replacement->categoryConfig;
    *found = replacement;
    if (currentCategory == category) {
        // The style and the texts follow the new colours and name.
        currentCategory = nullptr;
        ChooseCategory(replacement);
    }
}

void QuestionMaster::RemoveCategory(const CategoryRef& category) {
    auto found = std::find(categories.begin(), categories.end(), category);
    if (!category || found == categories.end()) return;
    const auto at = static_cast<std::size_t>(found - categories.begin());
    if (at < categoryList.categoryConfigs.size())
        categoryList.categoryConfigs.erase(categoryList.categoryConfigs.begin() +
                                           static_cast<std::ptrdiff_t>(at));
    categories.erase(found);
    if (currentCategory == category) {
        const std::vector<CategoryRef> listed = ListedCategories();
        ChooseCategory(listed.empty() ? CategoryRef() : listed.front());
    } else if (currentCategory) {
        currentCategoryIndex = static_cast<std::int32_t>(
            std::find(categories.begin(), categories.end(), currentCategory) - categories.begin());
    }
}

bool QuestionMaster::IsWhoCategory() const {
    return currentCategory && currentCategory->IsWhoCategory();
}

}  // namespace tells
