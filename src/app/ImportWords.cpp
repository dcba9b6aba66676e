// tells --import-words FILE: reads a plain word list into a new category of the players' own
// words, saved in the data folder as the game saves one (OurWords), under the name of the file
// (numbered when another category has it), in the language the game would start in. Prints
// what it added, or why it added nothing.
#include <cstdio>
#include <filesystem>

#include "app/Modes.h"
#include "content/CategoryConfig.h"
#include "content/Loco.h"
#include "content/OurWords.h"
#include "content/OurWordsRules.h"
#include "content/QuestionMaster.h"
#include "content/WordList.h"
#include "engine/AppContext.h"
#include "engine/Interface.h"
#include "engine/Platform.h"
#include "persistence/SavedState.h"
#include "text/LocalizedText.h"
#include "toolkit/FileIO.h"

namespace tells {
namespace {

constexpr const char* kFallbackNameKey = "OurWordsDefaultName";

/// A refusal as the player reads it, the limits of a category filled in.
std::string Message(const std::string& key) {
    return LocalizedText::Get(key, {{"min", std::to_string(OurWordsRules::kMinWords)},
                                    {"max", std::to_string(OurWordsRules::kMaxWords)},
                                    {"word", ""}});
}

AppConfig MakeConfig(const CommandLine& options) {
    AppConfig config;
    config.dataDir = options.dataDir.empty() ? Platform::PrivateDataFolder()
                                             : std::filesystem::path(options.dataDir);
    if (!options.assetDir.empty()) config.assetDir = options.assetDir;
    return config;
}

}  // namespace

int RunImportWords(const CommandLine& options) {
    AppContext context(MakeConfig(options));
    if (context.DataDir().empty()) {
        std::fprintf(stderr, "tells: --import-words: there is no data folder to keep it in\n");
        return 1;
    }
    if (SaveResult ready = FileIO::PrepareDataFolder(); !ready) {
        std::fprintf(stderr, "tells: --import-words: the data folder cannot be used: %s\n",
                     ready.error.c_str());
        return 1;
    }
    SavedState::Instance();
    Loco::creationSettings = {.locSheetId = "loco", .defaultLanguageKey = "EN_US"};
    Loco* loco = Loco::Instance();
    if (!options.lang.empty()) loco->SetLanguage(options.lang);
    // The registry starts on the first frame: the names already taken are then known.
    QuestionMaster::Instance()->categoryList = CategoryList::Load(context.AssetDir());
    context.Ui().Step(0);

    const WordList::Read list = WordList::ReadFile(options.importWords, loco->CurrentLanguageKey(),
                                                   loco->GetString(kFallbackNameKey));
    if (!list.Ok()) {
        std::fprintf(stderr, "tells: --import-words %s: %s\n", options.importWords.c_str(),
                     Message(list.messageKey).c_str());
        return 1;
    }
    const OurWords::Result added = OurWords::Instance()->Add(*list.record, true);
    if (!added) {
        std::fprintf(stderr, "tells: --import-words %s: %s\n", options.importWords.c_str(),
                     Message(added.error).c_str());
        return 1;
    }
    std::printf("Added \"%s\": %zu words", added.category->GetCategoryName().c_str(),
                list.record->words.size());
    if (list.skipped > 0) std::printf(", %d lines left out", list.skipped);
    std::printf("\n");
    return 0;
}

}  // namespace tells
