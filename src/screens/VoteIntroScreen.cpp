/*
 * Chooses the Confused round's follow-up screen before the base Init() runs; otherwise nextScreen
 * stays as it was set.
 */
#include "screens/VoteIntroScreen.h"

#include "core/GameManager.h"

namespace tells {

void VoteIntroScreen::Init() {
    const GameManager* session = GameManager::Instance();
    if (session && session->mode == GameManager::GameMode::Confused && confusedScreen)
        nextScreen = confusedScreen;
    Screen::Init();
}

}  // namespace tells
