#pragma once
// One question turn: the turn's asking player becomes the active player and the asked player
// the target player, so the screen's texts (filled in through their tags) name both and show
// the turn's question. Forward and back open a fresh copy of the question screen on the next or
// previous turn; forward on the last turn goes on to the screen's own successor (the
// discussion). The position lives in the session's `currentQuestionIndex`, never here.
//
// The round indicator names the pass ("FirstQuestionRound" / "SecondQuestionRound") and shows
// only in a round with two passes.

#include "core/Screen.h"
#include "engine/Handle.h"

namespace tells {

class Element;
class Transition;

class QuestionScreen : public Screen {
public:
    using Screen::Continue;

    static constexpr const char* kFirstRoundKey = "FirstQuestionRound";
    static constexpr const char* kSecondRoundKey = "SecondQuestionRound";

    // --- settings (set when the interface is assembled) ---
    /// The back button, bound to Back(); shown from the second turn on.
    Handle<Element> backButton;
    /// The element naming the pass; a TextSetter among its children shows it.
    Handle<Transition> roundIndicator;

    void Init() override;
    /// Leaves at once (no extra transition time).
    void Continue() override;
    /// Bound to the forward button: the next turn, or the discussion after the last one.
    void Forward();
    /// The automatic player: the next turn.
    void AutoPlayStep() override;
    /// Bound to the back button: the previous turn.
    void Back();
};

}  // namespace tells
