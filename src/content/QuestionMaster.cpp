#include "content/QuestionMaster.h"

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
    for (const CategoryConfigRef& config : categoryList.categoryConfigs) {
        if (!config) continue;
        categories.push_back(std::make_shared<Category>(config));
    }
    ChooseCategory(currentCategoryIndex);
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

bool QuestionMaster::IsWhoCategory() const {
    return currentCategory && currentCategory->IsWhoCategory();
}

}  // namespace tells
