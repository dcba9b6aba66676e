/*
 * Plays one of two sounds by comparing the most voted player with the out player; the out player
 * must be set, so two null players do not count as a catch.
 */
#include "screens/OutRevealSoundTrigger.h"

#include "core/GameManager.h"

namespace tells {

void OutRevealSoundTrigger::Trigger() {
    const GameManager* session = GameManager::Instance();
    const bool caught =
        session && session->OutPlayer() && session->GetMostVotedPlayer() == session->OutPlayer();
    PlaySound(caught ? rightSound : wrongSound);
}

}  // namespace tells
