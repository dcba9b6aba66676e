#pragma once
// A reveal in two cascades and a card flip. The screen opens with its `preReveal` elements and
// the continue button; the first continue sends them away and brings in the `firstReveal`
// elements one by one, then, after a pause, the `secondReveal` elements, then flips the card
// (trigger "Flip" on `flipAnimator`) and plays the result sound of the screen's SoundTrigger.
// After the flip the `postReveal` elements and the continue button return; the second continue
// leaves for `nextScreen`.
//
// At the moment of the result (the flip plus `resultSoundDelay`) the result sound plays and the
// elements of the outcome come in: `caughtReveal` when the most voted player is the out player,
// `escapedReveal` otherwise. `drumrollSound` runs from the flip to the result.
//
// A tap on `skipButton` while the reveal runs skips to the result: every element is brought
// in, the flip's animation jumps to its end, the drumroll stops, and the result, the post-reveal
// elements and the continue button follow at once. Nothing scheduled before the skip runs
// after it.
//
// On opening the out player becomes the session's active player and the most voted player its
// target player (none on a tie), so that the texts can name them.

#include <functional>
#include <string>
#include <vector>

#include "core/Screen.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace tells {

class Animator;
class Button;
class Transition;

class RevealScreen : public Screen {
public:
    using Screen::Continue;

    static constexpr const char* kFlipTrigger = "Flip";
    /// The flip animation's last state, where a skipped reveal jumps to.
    static constexpr const char* kShownState = "Shown";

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
    /// Brought in at the result when the group caught the out player, and when it did not.
    std::vector<Handle<Transition>> caughtReveal;
    std::vector<Handle<Transition>> escapedReveal;
    /// Played from the flip to the result; empty: none.
    std::string drumrollSound;
    /// Takes the tap that skips to the result; it takes taps only while the reveal runs.
    Handle<Button> skipButton;
    /// After a skip: from the result to the post-reveal elements, and on to the button.
    float skippedPostRevealDelay = 0;
    float skippedContinueButtonDelay = 0;

    // --- state ---
    bool hasRevealed = false;
    /// Set once the result has been shown (sound and outcome).
    bool resultShown = false;
    bool skipped = false;
    /// Set when the continue button has returned after the flip.
    bool isAnimationFinished = false;

    void Init() override;
    /// First: the cascades and the flip. Second: leave.
    void Continue() override;
    /// Called by the flip step: the `postReveal` elements, then the continue button.
    void ShowContinueButton();
    /// Straight to the result, while the reveal runs (bound to `skipButton`).
    void SkipToResult();
    /// Whether the most voted player is the out player.
    static bool OutPlayerCaught();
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
    void ShowResult();
    /// The post-reveal elements after `postDelay`, the continue button `buttonDelay` later.
    void BringResultOn(float postDelay, float buttonDelay);
    void SetSkippable(bool skippable);
    /// Runs `action` after `delay`, unless the screen is gone or the reveal was skipped first.
    void After(float delay, std::function<void()> action);

    /// Counts the skips, so that what was scheduled before one knows it is out of date.
    int timeline = 0;
};

}  // namespace tells
