#pragma once
// A reveal in two cascades and a card flip. The screen opens with its `preReveal` elements and
// the continue button; the first continue sends them away and brings in the `firstReveal`
// elements one by one, then, after a pause, the `secondReveal` elements, then flips the card
// (trigger "Flip" on `flipAnimator`) and plays the result sound of the screen's SoundTrigger.
// After the flip the `postReveal` elements and the continue button return; the second continue
// leaves for `nextScreen`.
//
// On opening the out player becomes the session's active player and the most voted player its
// target player (none on a tie), so that the texts can name them.

#include <string>
#include <vector>

#include "core/Screen.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace tells {

class Animator;
class Transition;

class RevealScreen : public Screen {
public:
    using Screen::Continue;

    static constexpr const char* kFlipTrigger = "Flip";

    RevealScreen();

    // --- settings (set when the interface is assembled) ---
    std::vector<Handle<Transition>> preReveal;
    std::vector<Handle<Transition>> firstReveal;
    float firstRevealDelay = 0;
    float firstRevealCascade = 0;
    std::vector<Handle<Transition>> secondReveal;
    /// Pause between the last `firstReveal` element and the first `secondReveal` element.
    float secondRevealDelay = 0;
    float secondRevealCascade = 0;
    /// Shown after the flip.
    std::vector<Handle<Transition>> postReveal;
    /// From the flip to the `postReveal` elements.
    float postRevealDelay = 0;
    /// Pause between the last cascade element and the flip.
    float flipStartDelay = 0;
    /// From the flip to the result sound.
    float resultSoundDelay = 0;
    /// Further delay before the continue button returns.
    float continueButtonDelay = 0;
    std::string firstContinueKey;
    std::string secondContinueKey;
    /// Plays the card flip on the trigger "Flip".
    Handle<Animator> flipAnimator;
    /// The line that goes with the continue button and carries its text when the button has
    /// no label of its own.
    Handle<Transition> continuePrompt;

    // --- state ---
    bool hasRevealed = false;
    /// Set when the continue button has returned after the flip.
    bool isAnimationFinished = false;

    void Init() override;
    /// First: the cascades and the flip. Second: leave.
    void Continue() override;
    /// Called by the flip step: the `postReveal` elements, then the continue button.
    void ShowContinueButton();
    /// Plays the screen without touches (the session's automatic play).
    Routine AutoContinue();
    /// The automatic player: runs AutoContinue.
    void AutoPlayStep() override;

private:
    /// Taps on the continue button count only while it is on screen, so that a double tap on
    /// the first continue cannot skip the reveal (direct calls are honoured at any time).
    void SetButtonInteractable(bool interactable);
    void SetContinueKey(const std::string& key);
    void Flip();
    void TriggerResultSound();
};

}  // namespace tells
