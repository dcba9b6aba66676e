#pragma once
// Switches two texts to their tie and escape wording whenever a screen opens: the vote result
// shows `tieKey` when the most votes are shared, and the text that explains the round's points
// shows `scoreInfoEvadeKey` whenever the most voted player is not the out player (a tie
// included). Both checks stand on their own, so a tie changes both texts. When the out player
// got away without a single vote, the points text shows `scoreInfoNoVotesKey` instead (when
// set), so it never promises points for votes nobody gave.
//
// With `pointsSetter` set, it also writes what each player got from the vote, highest first:
// the localized `pointsKey` followed by "Ann +2 · Zoë +2 · Cy +1 · Dee +0", again when the
// language changes. The names are shown as they are: no tags are filled into them.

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
    std::string scoreInfoNoVotesKey;
    Handle<TextSetter> pointsSetter;
    std::string pointsKey;

    void SetKeys();
    /// The line of the vote's points, without its lead-in ("Ann +2 · Dee +0").
    static std::string PointsLine();

protected:
    void Awake() override;

private:
    void WritePoints();
};

}  // namespace tells
