#include "screens/RevealScreen.h"

#include "core/GameManager.h"
#include "engine/Element.h"
#include "engine/motion/Animator.h"
#include "screens/TransitionSteps.h"
#include "text/TextSetter.h"
#include "toolkit/TimeTools.h"
#include "toolkit/sound/SoundTrigger.h"
#include "toolkit/transitions/Transition.h"

namespace tells {

using TransitionSteps::InAfter;
using TransitionSteps::OutAll;
using TransitionSteps::OutOf;

RevealScreen::RevealScreen() {
    autoTransition = true;
}

void RevealScreen::SetButtonInteractable(bool interactable) {
    TransitionSteps::SetOwnButtonInteractable(GetElement(), continueButton, interactable);
}

void RevealScreen::SetContinueKey(const std::string& key) {
    if (TextSetter* label = TransitionSteps::ContinueText(continueButton, continuePrompt))
        label->SetKey(key, false);
}

void RevealScreen::Init() {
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
}

void RevealScreen::Continue() {
    if (hasContinued) return;
    if (!hasRevealed) {
        OutAll(preReveal);
        const float t = firstRevealDelay;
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
        if (TimeTools* tools = TimeTools::Instance()) {
            tools->DoAfter(
                *this, [this] { Flip(); }, t3 + flipStartDelay);
            tools->DoAfter(
                *this, [this] { TriggerResultSound(); }, t3 + flipStartDelay + resultSoundDelay);
        }
        OutOf(continueButtonTransition);
        OutOf(continuePrompt);
        SetButtonInteractable(false);
        hasRevealed = true;
        return;
    }
    OutAll(firstReveal);
    OutAll(secondReveal);
    OutAll(postReveal);
    const float buttonOut = OutOf(continueButtonTransition);
    OutOf(continuePrompt);
    Screen::Continue(buttonOut);
}

void RevealScreen::Flip() {
    if (Animator* animator = flipAnimator.Get()) animator->SetTrigger(kFlipTrigger);
    ShowContinueButton();
}

void RevealScreen::TriggerResultSound() {
    // Looked up now: the trigger may have been added or replaced since the screen opened.
    if (SoundTrigger* trigger = GetElement().GetComponent<SoundTrigger>()) trigger->Trigger();
}

void RevealScreen::ShowContinueButton() {
    if (hasContinued) return;
    for (const Handle<Transition>& element : postReveal) InAfter(*this, element, postRevealDelay);
    SetContinueKey(secondContinueKey);
    TimeTools* tools = TimeTools::Instance();
    if (!tools) return;
    tools->DoAfter(
        *this,
        [this] {
            TransitionSteps::BringBackContinue(continueButton, continueButtonTransition,
                                               continuePrompt);
            SetButtonInteractable(true);
            isAnimationFinished = true;
        },
        postRevealDelay + continueButtonDelay);
}

Routine RevealScreen::AutoContinue() {
    Continue();
    co_await WaitUntil{[this] { return isAnimationFinished; }};
    co_await WaitSeconds{0.2f};
    Continue();
}

void RevealScreen::AutoPlayStep() {
    StartRoutine(AutoContinue());
}

}  // namespace tells
