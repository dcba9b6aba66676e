/*
 * Polls the input system, reads each dropped path with WordList::ReadFile() and hands the result
 * to the active screen if it is one of the two that take lists. The screen is looked up anew for
 * every path, so when several files arrive together, the second goes by the screen that is active
 * after the first was handled.
 */
#include "screens/WordListDrop.h"

#include "content/Loco.h"
#include "content/WordList.h"
#include "core/GameManager.h"
#include "engine/Interface.h"
#include "engine/Log.h"
#include "engine/input/InputSystem.h"
#include "screens/OurWordsEditorScreen.h"
#include "screens/ShopScreen.h"

namespace tells {
namespace {

constexpr const char* kFallbackNameKey = "OurWordsDefaultName";

}  // namespace

void WordListDrop::Update() {
    Interface* ui = GetInterface();
    InputSystem* input = ui ? InputSystem::Find(*ui) : nullptr;
    if (!input) return;
    for (const std::string& path : input->TakeDroppedFiles()) {
        const Loco* loco = Loco::Instance();
        const GameManager* session = GameManager::Instance();
        Screen* screen = session ? session->ActiveScreen() : nullptr;
        auto* picker = dynamic_cast<ShopScreen*>(screen);
        auto* editor = dynamic_cast<OurWordsEditorScreen*>(screen);
        // Both casts give null for a null screen, so HasContinued() is reached only with a real
        // one.
        if ((!picker && !editor) || screen->HasContinued()) {
            Log::Info("A file was dropped outside the category picker and its editor; left alone");
            continue;
        }
        WordList::Read list =
            WordList::ReadFile(path, loco ? loco->CurrentLanguageKey() : std::string(),
                               loco ? loco->GetString(kFallbackNameKey) : std::string());
        Log::Info("Word list {}: {} words, {} lines left out", path,
                  list.record ? list.record->words.size() : 0, list.skipped);
        if (picker) {
            picker->OpenWordList(std::move(list));
        } else {
            editor->TakeWordList(list);
        }
    }
}

}  // namespace tells
