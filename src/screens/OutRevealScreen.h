#pragma once
// The reveal after the last vote, in two steps. The screen opens on a header while the room
// gathers; the first continue sends the header away and brings in the vote result (who got the
// most votes, or that the vote was tied), then the elements that lead to the out player's
// reveal. Those elements show the out player by an animation of their own, whose event calls
// ShowContinueButton(): the text that explains the round's points comes in and the continue
// button returns. The second continue leaves for `nextScreen`.
//
// On opening the out player becomes the session's active player and the most voted player its
// target player (none on a tie), so that the texts can name them; the vote result text switches
// to `tieKey` on a tie, and the points text to `scoreInfoEvadeKey` whenever the out player was
// not caught (a tie included).
//
// The game does not place this screen: the reveal it plays is RevealScreen (RevealTemplate). Kept
// with its tests; mend it only once a template uses it.

#include <string>
#include <vector>

#include "core/Screen.h"
#include "engine/Handle.h"

namespace tells {

class TextSetter;
class Transition;

class OutRevealScreen : public Screen {
public:
    using Screen::Continue;

    static constexpr const char* kProgressKey = "VoteResultsProgress";
    static constexpr const char* kConfirmKey = "SecretScreenNameConfirm";

    // --- settings (set when the interface is assembled) ---
    /// Shown while the screen waits for the first continue.
    Handle<Transition> voteRevealHeader;
    /// The vote result, brought in one by one at the first continue.
    std::vector<Handle<Transition>> voteReveal;
    float voteRevealDelay = 0;
    float voteRevealCascade = 0;
    /// Pause between the vote result and the `preReveal` elements.
    float postVoteRevealDelay = 0;
    float postVoteRevealCascade = 0;
    /// The elements that lead to the out player's reveal.
    std::vector<Handle<Transition>> preReveal;
    /// Shown once the out player has been revealed.
    std::vector<Handle<Transition>> postReveal;
    Handle<TextSetter> voteResultSetter;
    std::string tieKey;
    Handle<TextSetter> scoreInfoSetter;
    std::string scoreInfoEvadeKey;
    /// From the out player's reveal to the `postReveal` elements.
    float textDelay = 0;
    /// Further delay before the continue button returns.
    float continueButtonDelay = 0;
    /// The line that goes with the continue button and carries its text when the button has
    /// no label of its own (the shared button shows only an arrow).
    Handle<Transition> continuePrompt;

    // --- state ---
    bool hasRevealed = false;

    void Init() override;
    /// First: the vote result and the way to the reveal. Second: leave.
    void Continue() override;
    /// Bound to the reveal animation's end: the points text, then the continue button.
    void ShowContinueButton();

private:
    /// Taps on the continue button count only while it is on screen, so that a double tap on
    /// the first continue cannot skip the reveal (direct calls are honoured at any time).
    void SetButtonInteractable(bool interactable);
    void SetContinueKey(const char* key);
};

}  // namespace tells
