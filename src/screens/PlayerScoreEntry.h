#pragma once
// A plain score line for lists that show everything at once: the player's name, the points of
// the last round ("+2") and the total.
//
// The game does not place it: the score screen shows VoteCountEntry rows. Kept with its tests; mend
// it only once a template uses it.

#include "core/Player.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace tells {

class TextLabel;

class PlayerScoreEntry : public Component {
public:
    Handle<TextLabel> playerName;
    Handle<TextLabel> scoreThisRound;
    Handle<TextLabel> totalScore;

    void SetPlayer(const PlayerRef& player);
};

}  // namespace tells
