#include "screens/OutRevealScreen.h"

#include <algorithm>

#include "core/GameManager.h"
#include "engine/Element.h"
#include "engine/input/Button.h"
#include "text/TextSetter.h"
#include "toolkit/TimeTools.h"
#include "toolkit/buttons/ContinueButton.h"
#include "toolkit/transitions/Transition.h"

namespace tells {
namespace {

float OutOf(const Handle<Transition>& transition) {
    Transition* t = transition.Get();
    return t ? t->Out() : 0.0f;
}

float OutAll(const std::vector<Handle<Transition>>& transitions) {
    float longest = 0;
    for (const Handle<Transition>& t : transitions) longest = std::max(longest, OutOf(t));
    return longest;
}

}  // namespace

void OutRevealScreen::InAfter(const Handle<Transition>& transition, float delay) {
    TimeTools* tools = TimeTools::Instance();
    if (!tools || !transition) return;
    tools->DoAfter(
        *this,
        [transition] {
            if (Transition* t = transition.Get()) t->In();
        },
        delay);
}

void OutRevealScreen::SetButtonInteractable(bool interactable) {
    // Only the screen's own copy: a shared button found elsewhere must never be left dead.
    Element* element = continueButton.Get();
    if (element && element->IsDescendantOf(GetElement())) {
        if (Button* button = element->GetComponent<Button>()) button->interactable = interactable;
    }
}

void OutRevealScreen::SetContinueKey(const char* key) {
    Element* button = continueButton.Get();
    TextSetter* label = button ? button->GetComponentInChildren<TextSetter>(true) : nullptr;
    if (!label) {
        Transition* prompt = continuePrompt.Get();
        label = prompt ? prompt->GetElement().GetComponentInChildren<TextSetter>(true) : nullptr;
    }
    if (label) label->SetKey(key, false);
}

void OutRevealScreen::Init() {
    if (GameManager* session = GameManager::Instance()) {
        const PlayerRef out = session->OutPlayer();
        const PlayerRef mostVoted = session->GetMostVotedPlayer();
        session->activePlayer = out;
        session->targetPlayer = mostVoted;
        if (!mostVoted) {
            if (TextSetter* setter = voteResultSetter.Get()) setter->SetKey(tieKey, false);
        }
        if (mostVoted != out) {
            if (TextSetter* setter = scoreInfoSetter.Get()) setter->SetKey(scoreInfoEvadeKey, false);
        }
    }

    if (Transition* header = voteRevealHeader.Get()) header->In();
    Screen::Init();
    if (Transition* button = continueButtonTransition.Get()) button->In();
    if (Transition* prompt = continuePrompt.Get()) prompt->In();
    SetContinueKey(kProgressKey);
}

void OutRevealScreen::Continue() {
    if (hasContinued) return;
    if (!hasRevealed) {
        OutOf(voteRevealHeader);
        float t = voteRevealDelay;
        for (const Handle<Transition>& element : voteReveal) {
            InAfter(element, t);
            t += voteRevealCascade;
        }
        if (!preReveal.empty()) {
            t += postVoteRevealDelay;
            for (const Handle<Transition>& element : preReveal) {
                InAfter(element, t);
                t += postVoteRevealCascade;
            }
        }
        OutOf(continueButtonTransition);
        OutOf(continuePrompt);
        SetButtonInteractable(false);
        hasRevealed = true;
        return;
    }
    OutAll(preReveal);
    OutAll(postReveal);
    OutOf(continueButtonTransition);
    OutOf(continuePrompt);
    Screen::Continue();
}

void OutRevealScreen::ShowContinueButton() {
    if (hasContinued) return;
    for (const Handle<Transition>& element : postReveal) InAfter(element, textDelay);
    SetContinueKey(kConfirmKey);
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
        },
        textDelay + continueButtonDelay);
}

}  // namespace tells
