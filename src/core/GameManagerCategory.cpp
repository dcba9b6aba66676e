// How the session reads the current category.
#include "core/GameManager.h"

namespace tells {

bool GameManager::CurrentCategoryHasOwnWords() const {
    // FIXME: ask the category registry once it exists; until then every category has words.
    return true;
}

}  // namespace tells
