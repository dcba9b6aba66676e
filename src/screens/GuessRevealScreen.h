#pragma once
// The reveal of the guess, which the room watches together: the screen comes in stage by
// stage — stage 0 at once when it opens, each further stage when the reveal animation asks for
// it — and the continue button comes in last. The vote result line switches to its tie wording
// when no single player got the most votes. In a Confused round a line names both words of the
// round (the secret word most players had and the other word one of them had); in the other
// modes that line stays away.
//
// NextTransitionStage(true) and ShowContinueButton() are the targets of the reveal animation's
// events (bound when the interface is assembled). Nothing comes back in once the screen has
// started to leave.

#include "core/Screen.h"
#include "engine/Handle.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tells {

class TextSetter;
class Transition;

class GuessRevealScreen : public Screen {
public:
    using Screen::Continue;

    /// The elements that come in together at one step of the reveal.
    struct TransitionStage {
        std::vector<Handle<Transition>> transitions;
    };

    // --- settings (set when the interface is assembled) ---
    Handle<TextSetter> voteResultSetter;
    /// The vote result's key after a tie.
    std::string voteResultKey;
    /// Seconds between an animation event and the elements it brings in.
    float transitionStageDelay = 0;
    std::vector<TransitionStage> transitionStages;
    /// The line that names both words; shown only in a Confused round (it may sit in a stage).
    Handle<Transition> confusedWordsLine;
    /// What comes in when the answer card lands: the colour (and motion) of a right guess, or
    /// of a wrong one, so the room reads the result before the words.
    std::vector<Handle<Transition>> rightReveal;
    std::vector<Handle<Transition>> wrongReveal;

    // --- state ---
    /// Index of the next stage to come in.
    std::int32_t currentTransitionStage = 0;

    void Init() override;
    /// Leaves: every stage and the continue button go out, and the next screen opens once the
    /// slowest of them is out.
    void Continue() override;
    /// Brings the next stage in, after `transitionStageDelay` when `delayed`; past the last
    /// stage it does nothing.
    void NextTransitionStage(bool delayed);
    /// Brings the continue button in after `transitionStageDelay`.
    void ShowContinueButton();
    /// Brings in `rightReveal` or `wrongReveal`, as the out player guessed; once.
    void ShowOutcome();
    /// Whether the out player's guess is the secret word.
    static bool GuessedRight();

private:
    bool outcomeShown_ = false;
    void BringIn(const Handle<Transition>& transition, float delay);
};

}  // namespace tells
