#include "screens/RevealScreen.h"

#include <algorithm>

#include "core/GameManager.h"
#include "engine/Element.h"
#include "engine/input/Button.h"
#include "engine/motion/Animator.h"
#include "text/TextSetter.h"
#include "toolkit/TimeTools.h"
#include "toolkit/buttons/ContinueButton.h"
#include "toolkit/sound/SoundTrigger.h"
#include "toolkit/transitions/Transition.h"

namespace tells {
namespace {

float OutOf(const Handle<Transition>& transition) {
    Transition* t = transition.Get();
    return t ? t->Out() : 0.0f;
}

void OutAll(const std::vector<Handle<Transition>>& transitions) {
    for (const Handle<Transition>& t : transitions) OutOf(t);
}

}  // namespace

RevealScreen::RevealScreen() { autoTransition = true; }

void RevealScreen::InAfter(const Handle<Transition>& transition, float delay) {
    TimeTools* tools = TimeTools::Instance();
    if (!tools || !transition) return;
    tools->DoAfter(
        *this,
        [transition] {
            if (Transition* t = transition.Get()) t->In();
        },
        delay);
}

void RevealScreen::SetButtonInteractable(bool interactable) {
    // Only the screen's own copy: a shared button found elsewhere must never be left dead.
    Element* element = continueButton.Get();
    if (element && element->IsDescendantOf(GetElement())) {
        if (Button* button = element->GetComponent<Button>()) button->interactable = interactable;
    }
}

void RevealScreen::SetContinueKey(const std::string& key) {
    Element* button = continueButton.Get();
    TextSetter* label = button ? button->GetComponentInChildren<TextSetter>(true) : nullptr;
    if (!label) {
        Transition* prompt = continuePrompt.Get();
        label = prompt ? prompt->GetElement().GetComponentInChildren<TextSetter>(true) : nullptr;
    }
    if (label) label->SetKey(key, false);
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
            InAfter(firstReveal[k], t1);
        }
        const float t2 = t1 + secondRevealDelay;
        float t3 = t2;
        for (std::size_t k = 0; k < secondReveal.size(); ++k) {
            t3 = t2 + static_cast<float>(k) * secondRevealCascade;
            InAfter(secondReveal[k], t3);
        }
        if (TimeTools* tools = TimeTools::Instance()) {
            tools->DoAfter(*this, [this] { Flip(); }, t3 + flipStartDelay);
            tools->DoAfter(*this, [this] { TriggerResultSound(); }, t3 + flipStartDelay + resultSoundDelay);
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
    for (const Handle<Transition>& element : postReveal) InAfter(element, postRevealDelay);
    SetContinueKey(secondContinueKey);
    TimeTools* tools = TimeTools::Instance();
    if (!tools) return;
    tools->DoAfter(
        *this,
        [this] {
            if (Element* button = continueButton.Get()) {
                if (ContinueButton* control = button->GetComponent<ContinueButton>()) control->Reset();
            }
            if (Transition* t = continueButtonTransition.Get()) t->In();
            if (Transition* t = continuePrompt.Get()) t->In();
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

}  // namespace tells
