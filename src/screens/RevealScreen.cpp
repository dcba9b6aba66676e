/*
 * Runs the reveal as a two-step state machine driven by Continue(): the first call computes the
 * whole schedule up front and the second one leaves. Flip() and ShowResult() are scheduled
 * separately from the same end-of-cascade time, and Flip() also starts the countdown that returns
 * the continue button. A skip takes a shortcut through the same ShowResult() and BringResultOn(),
 * so both routes end in the same state. The flags `hasRevealed`, `resultShown` and `hasContinued`
 * keep late or repeated calls from replaying a step, while `timeline` invalidates pending After()
 * actions.
 */
#include "screens/RevealScreen.h"

#include "core/GameManager.h"
#include "engine/Element.h"
#include "engine/input/Button.h"
#include "engine/motion/Animator.h"
#include "screens/OutPlayerReveal.h"
#include "screens/TransitionSteps.h"
#include "text/TextSetter.h"
#include "toolkit/TimeTools.h"
#include "toolkit/sound/SoundManager.h"
#include "toolkit/sound/SoundTrigger.h"
#include "toolkit/transitions/Transition.h"

namespace tells {

using TransitionSteps::InAfter;
using TransitionSteps::InAll;
using TransitionSteps::OutAll;
using TransitionSteps::OutOf;

RevealScreen::RevealScreen() {
    autoTransition = true;
}

bool RevealScreen::OutPlayerCaught() {
    const GameManager* session = GameManager::Instance();
    // The out player is checked for null first; otherwise no out player and a tied vote would
    // compare equal and count as caught.
    return session && session->OutPlayer() && session->GetMostVotedPlayer() == session->OutPlayer();
}

void RevealScreen::SetButtonInteractable(bool interactable) {
    TransitionSteps::SetOwnButtonInteractable(GetElement(), continueButton, interactable);
}

void RevealScreen::SetSkippable(bool skippable) {
    if (Button* button = skipButton.Get()) button->interactable = skippable;
}

void RevealScreen::SetContinueKey(const std::string& key) {
    if (TextSetter* label = TransitionSteps::ContinueText(continueButton, continuePrompt))
        label->SetKey(key, false);
}

// `step` keeps the value `timeline` had at scheduling, so an action scheduled at 0 does nothing
// once a skip has made it 1. Without a TimeTools instance the action is dropped, not run at once.
void RevealScreen::After(float delay, std::function<void()> action) {
    TimeTools* tools = TimeTools::Instance();
    if (!tools) return;
    tools->DoAfter(
        *this,
        [this, action = std::move(action), step = timeline] {
            if (step == timeline) action();
        },
        delay);
}

void RevealScreen::Init() {
    // Both players are set before any element comes in, since the texts read them from the
    // session.
    if (GameManager* session = GameManager::Instance()) {
        session->activePlayer = session->OutPlayer();
        session->targetPlayer = session->GetMostVotedPlayer();
    }
    for (const Handle<Transition>& h : preReveal) {
        if (Transition* t = h.Get()) t->In();
    }
    Screen::Init();
    if (Transition* button = continueButtonTransition.Get()) button->In();
    if (Transition* prompt = continuePrompt.Get()) prompt->In();
    SetContinueKey(firstContinueKey);
    SetSkippable(false);
}

void RevealScreen::Continue() {
    if (hasContinued) return;
    if (!hasRevealed) {
        OutAll(preReveal);
        const float t = firstRevealDelay;
        // `t1` ends as the start time of the last element, not its finish. With a delay of 0.5, a
        // cascade of 0.2 and three elements it runs 0.5, 0.7, 0.9; a `secondRevealDelay` of 1 then
        // starts the second cascade at 1.9. An empty list leaves the time at its starting value,
        // so the later steps still get a valid schedule.
        float t1 = t;
        for (std::size_t k = 0; k < firstReveal.size(); ++k) {
            t1 = t + static_cast<float>(k) * firstRevealCascade;
            InAfter(*this, firstReveal[k], t1);
        }
        const float t2 = t1 + secondRevealDelay;
        float t3 = t2;
        for (std::size_t k = 0; k < secondReveal.size(); ++k) {
            t3 = t2 + static_cast<float>(k) * secondRevealCascade;
            InAfter(*this, secondReveal[k], t3);
        }
        After(t3 + flipStartDelay, [this] { Flip(); });
        After(t3 + flipStartDelay + resultSoundDelay, [this] { ShowResult(); });
        OutOf(continueButtonTransition);
        OutOf(continuePrompt);
        SetButtonInteractable(false);
        SetSkippable(true);
        hasRevealed = true;
        return;
    }
    SetSkippable(false);
    OutAll(firstReveal);
    OutAll(secondReveal);
    OutAll(postReveal);
    OutAll(caughtReveal);
    OutAll(escapedReveal);
    const float buttonOut = OutOf(continueButtonTransition);
    OutOf(continuePrompt);
    // Only the value returned for the button is passed on to the base class; those of the other
    // elements are ignored.
    Screen::Continue(buttonOut);
}

void RevealScreen::Flip() {
    if (Animator* animator = flipAnimator.Get()) animator->SetTrigger(kFlipTrigger);
    if (!drumrollSound.empty()) {
        if (SoundManager* sound = SoundManager::Instance())
            sound->PlaySoundContinuous(drumrollSound, false);
    }
    ShowContinueButton();
}

void RevealScreen::ShowResult() {
    // The scheduled call and a skip can both lead here, and the first one wins, so the sound and
    // outcome come once.
    if (resultShown || hasContinued) return;
    resultShown = true;
    SetSkippable(false);
    // Looked up now: the trigger may have been added or replaced since the screen opened.
    if (SoundTrigger* trigger = GetElement().GetComponent<SoundTrigger>()) trigger->Trigger();
    InAll(OutPlayerCaught() ? caughtReveal : escapedReveal);
}

void RevealScreen::ShowContinueButton() {
    BringResultOn(postRevealDelay, continueButtonDelay);
}

void RevealScreen::BringResultOn(float postDelay, float buttonDelay) {
    if (hasContinued) return;
    for (const Handle<Transition>& element : postReveal) {
        // The handle is captured by copy and resolved when the action runs, so an element that has
        // gone by then is passed over.
        After(postDelay, [element] {
            if (Transition* t = element.Get()) t->In();
        });
    }
    // The text changes straight away, while the button is still away, so it returns already
    // carrying the second key.
    SetContinueKey(secondContinueKey);
    After(postDelay + buttonDelay, [this] {
        TransitionSteps::BringBackContinue(continueButton, continueButtonTransition,
                                           continuePrompt);
        SetButtonInteractable(true);
        isAnimationFinished = true;
    });
}

void RevealScreen::SkipToResult() {
    if (!hasRevealed || resultShown || hasContinued) return;
    skipped = true;
    // This must precede BringResultOn() below, whose actions have to carry the new count to run.
    // If the flip had already scheduled the button's return, that slower copy is now void.
    ++timeline;  // what was scheduled before the skip stays undone
    InAll(firstReveal);
    InAll(secondReveal);
    if (Animator* animator = flipAnimator.Get()) {
        // The names are laid out and stopped where they end; the animation that starts them
        // jumps to its end, so it never starts them again.
        if (OutPlayerReveal* strip =
                animator->GetElement().GetComponentInChildren<OutPlayerReveal>(true))
            strip->Finish();
        animator->Play(kShownState);
    }
    if (!drumrollSound.empty()) {
        if (SoundManager* sound = SoundManager::Instance()) sound->StopSound(drumrollSound);
    }
    ShowResult();
    BringResultOn(skippedPostRevealDelay, skippedContinueButtonDelay);
}

Routine RevealScreen::AutoContinue() {
    Continue();
    // The second Continue() leaves whatever the reveal's progress, so the wait is what lets it
    // play out first.
    co_await WaitUntil{[this] { return isAnimationFinished; }};
    co_await WaitSeconds{0.2f};
    Continue();
}

void RevealScreen::AutoPlayStep() {
    StartRoutine(AutoContinue());
}

}  // namespace tells
