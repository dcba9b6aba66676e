#include "assembly/Services.h"

#include "assembly/SessionSettings.h"
#include "content/CategoryConfig.h"
#include "content/Loco.h"
#include "content/QuestionMaster.h"
#include "core/GameManager.h"
#include "engine/AppContext.h"
#include "engine/Log.h"
#include "persistence/SavedState.h"
#include "persistence/Stats.h"
#include "toolkit/FileIO.h"

#include <filesystem>
#include <system_error>

namespace tells {
namespace {

/// Says once, before anything loads, when a folder the game relies on cannot be used, so that
/// the cause is on record ahead of the files that then fail one by one. A data folder that
/// cannot be made is dropped: the session then saves nothing instead of failing every save.
/// One that can is made owner-only, and what interrupted saves left in it is cleared away.
void CheckFolders(AppContext& context) {
    std::error_code ec;
    if (!std::filesystem::is_directory(context.AssetDir(), ec)) {
        Log::Error("Asset folder {} not found: the game has no categories, texts or sounds",
                   context.AssetDir().string());
    }
    if (context.DataDir().empty()) return;
    if (SaveResult ready = FileIO::PrepareDataFolder(); !ready) {
        Log::Warning("Data folder {} cannot be used ({}): nothing is saved this session",
                     context.DataDir().string(), ready.error);
        context.MutableConfig().dataDir.clear();
    }
}

}  // namespace

void StartServices(AppContext& context) {
    CheckFolders(context);

    // Loads "state.dat" and restores the sound switch.
    SavedState::Instance();

    Loco::creationSettings = {.locSheetId = "loco", .defaultLanguageKey = "EN_US"};
    Loco::Instance();

    QuestionMaster* registry = QuestionMaster::Instance();
    registry->categoryList = CategoryList::Load(context.AssetDir());
    // The saved state records the category on every change, but each launch starts with the
    // list's first category.
    registry->currentCategoryIndex = registry->categoryList.firstCategory;

    Stats* stats = Stats::Instance();

    if (GameManager* session = GameManager::Instance()) {
        ApplySessionSettings(*session);
        // Before anything else listens: the counts are up to date for every later listener.
        if (stats) stats->FollowRounds(session->OnRoundStarted, session->OnRoundEnded);
    }
}

}  // namespace tells
