#pragma once
// One player's row on the score screen: the name, and a score text that first shows the
// points of this round ("+2", "+0") and then pops to the player's new total.

#include "core/Player.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace tells {

class Animator;
class TextLabel;

class VoteCountEntry : public Component {
public:
    static constexpr const char* kScorePopTrigger = "ScorePop";

    // --- settings (set when the interface is assembled) ---
    Handle<TextLabel> nameText;
    Handle<TextLabel> scoreText;

    // --- state ---
    /// The row's pop animation (trigger "ScorePop"), found on the row's own element.
    Handle<Animator> anim;
    /// The player shown.
    PlayerRef player;

    /// Shows `shown`'s name and, hidden until it pops, the points of this round.
    void SetPlayer(const PlayerRef& shown);
    /// Shows the round's points with a pop.
    void PopScoreThisRound();
    /// Shows the player's new total with a pop.
    void PopTotalScore();

protected:
    void Awake() override;

private:
    void Pop();
};

}  // namespace tells
