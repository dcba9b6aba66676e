#include "assembly/Services.h"

#include "assembly/SessionSettings.h"
#include "content/CategoryConfig.h"
#include "content/QuestionMaster.h"
#include "core/GameManager.h"
#include "engine/AppContext.h"
#include "persistence/SavedState.h"
#include "persistence/Stats.h"
#include "text/Loco.h"

namespace tells {

void StartServices(AppContext& context) {
    // Loads "state.dat" and restores the sound switch.
    SavedState::Instance();

    Loco::creationSettings = {.locSheetId = "loco", .defaultLanguageKey = "EN_US"};
    Loco::Instance();

    QuestionMaster* registry = QuestionMaster::Instance();
    registry->categoryList = CategoryList::Load(context.AssetDir());
    // The saved state records the category on every change, but each launch starts with the
    // list's first category.
    registry->currentCategoryIndex = registry->categoryList.firstCategory;

    Stats::Instance();

    if (GameManager* session = GameManager::Instance()) ApplySessionSettings(*session);
}

}  // namespace tells
