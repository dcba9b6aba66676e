#pragma once
// A text that says more in a game's first round than later: the interstitials before the
// question turns and the vote show their full rules while the players are new to them, and a
// short reminder from the second round on. Sits on an element with a TextSetter and sets its
// key when it comes alive (each screen is made anew, so each round chooses again).

#include <string>

#include "engine/Component.h"

namespace tells {

class FirstRoundText : public Component {
public:
    /// The text of the first round of a game, and the one of every later round.
    std::string firstRoundKey;
    std::string laterRoundKey;

    /// The key for the session's round: the first one while no round has been scored yet
    /// (and without a session).
    std::string KeyForRound() const;

protected:
    void Awake() override;
};

}  // namespace tells
