#pragma once
// Who voted for whom, for the whole group to see, after the reveal and before the guess: a row
// per voter ("Ann ➡ Dee"), the votes for the most voted player (every player sharing the most
// votes, on a tie) first and highlighted, then the others by their suspect's votes, and the
// Confused round's "I'm confused" answers last, written as the voter gave them. The rows
// cascade in; continuing sends them out and hands on to the guess.
//
// The votes are read from the session when the screen opens: a voter with no vote of their own
// gave the Confused answer in a Confused round (and is left out in another).

#include <string>
#include <vector>

#include "core/Player.h"
#include "core/Screen.h"
#include "engine/Handle.h"
#include "engine/Template.h"

namespace tells {

class Element;
class GridLayout;
class Transition;

class VoteBreakdownScreen : public Screen {
public:
    using Screen::Continue;

    /// One row as the screen shows it.
    struct Line {
        PlayerRef voter;
        /// None for a Confused answer.
        PlayerRef suspect;
        bool mostVoted = false;
    };

    // --- settings (set when the interface is assembled) ---
    /// One row: a VoteBreakdownRow and a Transition.
    TemplateRef voteRow;
    /// Parent of the rows; with a GridLayout its height follows them (it scrolls in a window).
    Handle<Element> rowList;
    float cascadeInterval = 0;
    /// The Confused answer's text.
    std::string confusedKey = "VoteConfusedButton";
    /// The line that goes with the continue button.
    Handle<Transition> continuePrompt;

    // --- state ---
    std::vector<Handle<Transition>> rowTransitions;

    /// The rows for the session's votes, in the order shown.
    static std::vector<Line> Lines();

    void Init() override;
    void Continue() override;
};

}  // namespace tells
