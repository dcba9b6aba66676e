/*
 * Copies a player's name, round points and total into three labels, skipping those not set; a null
 * player leaves the previous texts standing.
 */
#include "screens/PlayerScoreEntry.h"

#include <string>

#include "engine/draw/TextLabel.h"

namespace tells {

void PlayerScoreEntry::SetPlayer(const PlayerRef& player) {
    if (!player) return;
    if (TextLabel* name = playerName.Get()) name->text = player->name;
    if (TextLabel* round = scoreThisRound.Get())
        round->text = "+" + std::to_string(player->scoreThisRound);
    if (TextLabel* total = totalScore.Get()) total->text = std::to_string(player->score);
}

}  // namespace tells
