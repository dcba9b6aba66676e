#pragma once
// One player's row on the score screen: the name, and a score text that first shows the
// points of this round ("+2", "+0") and then pops to the player's new total. When the game is
// played to a score, the row's bar shows how far the player has come towards it: the total
// before the round at first, growing to the new total as it pops.

#include <cstdint>

#include "core/Player.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace tells {

class Animator;
class Element;
class TextLabel;

class VoteCountEntry : public Component {
public:
    static constexpr const char* kScorePopTrigger = "ScorePop";

    // --- settings (set when the interface is assembled) ---
    Handle<TextLabel> nameText;
    Handle<TextLabel> scoreText;
    /// The bar (hidden in a game without a score to reach) and its fill, whose right anchor
    /// is the share of the goal reached.
    Handle<Element> progressBar;
    Handle<Element> progressFill;
    /// Seconds the fill takes to grow.
    float progressTime = 0.3f;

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
    /// The share of the game's score limit that `score` reaches, 0 to 1 (0 without a limit).
    static float Progress(std::int32_t score);

protected:
    void Awake() override;

private:
    void Pop();
    void ShowProgress(std::int32_t score, bool animate);
};

}  // namespace tells
