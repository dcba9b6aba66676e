// How the session reads the current category.
#include "core/GameManager.h"

#include "content/QuestionMaster.h"

namespace tells {

bool GameManager::CurrentCategoryHasOwnWords() const {
    // Without a current category there is nothing to cap the options by.
    QuestionMaster* registry = QuestionMaster::Instance();
    if (!registry || !registry->currentCategory) return true;
    return registry->currentCategory->WordCount() > 0;
}

}  // namespace tells
