/*
 * Compares the session's stored guess with its secret word to pick one of two sounds; with no
 * session the wrong sound is picked.
 */
#include "screens/GuessRevealSoundTrigger.h"

#include "core/GameManager.h"
#include "toolkit/sound/SoundManager.h"

namespace tells {

void GuessRevealSoundTrigger::Trigger() {
    const GameManager* session = GameManager::Instance();
    const bool right = session && session->guessedWord == session->currentWord;
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySound(right ? rightSound : wrongSound);
}

}  // namespace tells
