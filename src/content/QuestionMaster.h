#pragma once
// The registry of categories: builds one Category per entry of the content's category list when
// it starts, and holds the current category, the one the next round draws from, whose style
// colours the interface and whose names the texts show. Every change of the current category
// raises OnCategoryChanged, then OnPostCategoryChanged (for listeners that need the style
// already updated); choosing the current category again raises nothing. A category whose words
// table holds only its header, other than the players' category, is refused at start with a
// warning. The players' own categories (OurWords) are built after the shipped ones and listed
// after them; they can be added, replaced and removed while the game runs.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "content/Category.h"
#include "content/CategoryConfig.h"
#include "engine/Event.h"
#include "toolkit/Singleton.h"

namespace tells {

class QuestionMaster : public Singleton<QuestionMaster> {
public:
    /// Set when the interface is assembled, before the first frame.
    CategoryList categoryList;
    /// One per entry of `categoryList.categoryConfigs`, in the same order; built at start.
    std::vector<CategoryRef> categories;
    /// The current category's index in `categories` (-1 when it is not in the list). Before
    /// start it names the category to choose first.
    std::int32_t currentCategoryIndex = 0;
    CategoryRef currentCategory;

    Event<> OnCategoryChanged;
    Event<> OnPostCategoryChanged;

    /// Makes `category` current; none leaves no category current (and logs "Null category").
    void ChooseCategory(const CategoryRef& category);
    void ChooseCategory(std::nullptr_t) { ChooseCategory(CategoryRef()); }
    /// An index outside the list logs an error and keeps the current category.
    void ChooseCategory(std::int32_t categoryIndex);
    /// The first category named `name`, or none when no category has that name.
    void ChooseCategory(const std::string& name);
    void ChooseCategory(const char* name) { ChooseCategory(std::string(name)); }
    /// Makes current, at random, any category that is not hidden and not the current one.
    /// Without such a category it logs a warning and keeps the current one.
    void ChooseRandomCategory();
    /// The first category whose name is exactly `name`; none (with an error line) otherwise.
    CategoryRef GetCategory(const std::string& name) const;
    /// The categories players can choose, in the list's order: every built one not hidden.
    std::vector<CategoryRef> ListedCategories() const;
    /// The current category plays with people (false when no category is current).
    bool IsWhoCategory() const;

    /// Lists `category` after the others.
    void AddCategory(CategoryRef category);
    /// Puts `replacement` in the place of `category`; the current category stays current (as
    /// its replacement, with both events).
    void ReplaceCategory(const CategoryRef& category, CategoryRef replacement);
    /// Takes `category` out of the list. When it was current, the first listed category
    /// becomes current.
    void RemoveCategory(const CategoryRef& category);

protected:
    /// Builds the categories, then chooses the category `currentCategoryIndex` names.
    void Start() override;
    void OnDestroy() override;

private:
    bool categoriesBuilt = false;
};

}  // namespace tells
