#pragma once
// Switches two texts to their tie and escape wording whenever a screen opens: the vote result
// shows `tieKey` when the most votes are shared, and the text that explains the round's points
// shows `scoreInfoEvadeKey` whenever the most voted player is not the out player (a tie
// included). Both checks stand on their own, so a tie changes both texts.

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"

namespace tells {

class TextSetter;

class VoteResultText : public Component {
public:
    Handle<TextSetter> voteResultSetter;
    std::string tieKey;
    Handle<TextSetter> scoreInfoSetter;
    std::string scoreInfoEvadeKey;

    void SetKeys();

protected:
    void Awake() override;
};

}  // namespace tells
