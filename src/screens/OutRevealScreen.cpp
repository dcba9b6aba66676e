/*
 * Runs a two-step reveal in which the same continue action first uncovers the result and then
 * leaves. Init sets the session's active and target players and picks the text keys. The first
 * Continue schedules the result elements on a running delay and withdraws the button;
 * ShowContinueButton, called from outside, later schedules the explanation and the button's
 * return. hasRevealed tells the two continues apart, and hasContinued stops both methods once the
 * screen has continued.
 */
#include "screens/OutRevealScreen.h"

#include "core/GameManager.h"
#include "engine/Element.h"
#include "screens/TransitionSteps.h"
#include "text/TextSetter.h"
#include "toolkit/TimeTools.h"
#include "toolkit/transitions/Transition.h"

namespace tells {

using TransitionSteps::InAfter;
using TransitionSteps::OutAll;
using TransitionSteps::OutOf;

void OutRevealScreen::SetButtonInteractable(bool interactable) {
    TransitionSteps::SetOwnButtonInteractable(GetElement(), continueButton, interactable);
}

void OutRevealScreen::SetContinueKey(const char* key) {
    if (TextSetter* label = TransitionSteps::ContinueText(continueButton, continuePrompt))
        label->SetKey(key, false);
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
        // A tie gives a null most voted player, which differs from any set out player; if both are
        // null the text keeps its usual key.
        if (mostVoted != out) {
            if (TextSetter* setter = scoreInfoSetter.Get())
                setter->SetKey(scoreInfoEvadeKey, false);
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
        // With a delay of 1 s, a cascade of 0.5 s and three elements, these come in at 1, 1.5 and
        // 2 s and t ends at 2.5 s; a postVoteRevealDelay of 1 s then starts the next group at 3.5
        // s.
        for (const Handle<Transition>& element : voteReveal) {
            InAfter(*this, element, t);
            t += voteRevealCascade;
        }
        if (!preReveal.empty()) {
            t += postVoteRevealDelay;
            for (const Handle<Transition>& element : preReveal) {
                InAfter(*this, element, t);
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
    for (const Handle<Transition>& element : postReveal) InAfter(*this, element, textDelay);
    SetContinueKey(kConfirmKey);
    TimeTools* tools = TimeTools::Instance();
    if (!tools) return;
    // Both delays count from this call, so the button returns continueButtonDelay after the texts
    // start to come in.
    tools->DoAfter(
        *this,
        [this] {
            TransitionSteps::BringBackContinue(continueButton, continueButtonTransition,
                                               continuePrompt);
            SetButtonInteractable(true);
        },
        textDelay + continueButtonDelay);
}

}  // namespace tells
