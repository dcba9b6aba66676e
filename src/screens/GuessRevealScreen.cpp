#include "screens/GuessRevealScreen.h"

#include "core/GameManager.h"
#include "text/TextSetter.h"
#include "toolkit/TimeTools.h"
#include "toolkit/transitions/Transition.h"

#include <algorithm>

namespace tells {
namespace {

/// Sends `transition` out (an in-movement still waiting for its delay is called off).
float SendOut(Transition* transition) {
    return transition ? transition->Out() : 0;
}

}  // namespace

void GuessRevealScreen::Init() {
    GameManager* session = GameManager::Instance();
    if (session) {
        session->targetPlayer = session->GetMostVotedPlayer();
        if (!session->targetPlayer) {
            if (TextSetter* setter = voteResultSetter.Get()) setter->SetKey(voteResultKey, false);
        }
    }
    const bool confused =
        session && session->mode == GameManager::GameMode::Confused && session->confusedPlayer;
    if (!confused && confusedWordsLine) {
        for (TransitionStage& stage : transitionStages)
            std::erase(stage.transitions, confusedWordsLine);
        confusedWordsLine->GetElement().SetActive(false);
    }
    NextTransitionStage(false);
    // What the screen brings in when it opens: everything that shows, but the outcome's colours.
    if (transitions.empty()) {
        transitions = ActiveTransitions();
        for (const auto* list : {&rightReveal, &wrongReveal}) {
            for (const Handle<Transition>& t : *list) std::erase(transitions, t);
        }
    }
    Screen::Init();
    SendOut(continueButtonTransition.Get());
}

void GuessRevealScreen::BringIn(const Handle<Transition>& transition, float delay) {
    TimeTools* tools = TimeTools::Instance();
    if (!tools || !transition) return;
    // Tied to the screen, and checked when it fires: a stage that was asked for just before
    // the screen started to leave must not come back in during the out-movement.
    tools->DoAfter(
        *this,
        [this, transition] {
            if (HasContinued()) return;
            if (Transition* t = transition.Get()) t->In();
        },
        delay);
}

void GuessRevealScreen::NextTransitionStage(bool delayed) {
    if (currentTransitionStage < 0 ||
        currentTransitionStage >= static_cast<std::int32_t>(transitionStages.size())) {
        return;
    }
    // A copy: an In() may run code that changes the stages.
    const TransitionStage stage =
        transitionStages[static_cast<std::size_t>(currentTransitionStage)];
    ++currentTransitionStage;
    for (const Handle<Transition>& transition : stage.transitions) {
        if (delayed) {
            BringIn(transition, transitionStageDelay);
        } else if (Transition* t = transition.Get()) {
            t->In();
        }
    }
}

void GuessRevealScreen::ShowContinueButton() {
    BringIn(continueButtonTransition, transitionStageDelay);
}

bool GuessRevealScreen::GuessedRight() {
    const GameManager* session = GameManager::Instance();
    return session && session->guessedWord == session->currentWord;
}

void GuessRevealScreen::ShowOutcome() {
    if (HasContinued() || outcomeShown_) return;
    outcomeShown_ = true;
    for (const Handle<Transition>& t : GuessedRight() ? rightReveal : wrongReveal) {
        if (Transition* transition = t.Get()) transition->In();
    }
}

void GuessRevealScreen::Continue() {
    if (HasContinued()) return;
    for (const auto* list : {&rightReveal, &wrongReveal}) {
        for (const Handle<Transition>& t : *list) SendOut(t.Get());
    }
    // The stages leave with the screen, and the next screen waits for the slowest of them.
    float longest = 0;
    const std::vector<TransitionStage> stages = transitionStages;
    for (const TransitionStage& stage : stages) {
        for (const Handle<Transition>& transition : stage.transitions) {
            longest = std::max(longest, SendOut(transition.Get()));
        }
    }
    longest = std::max(longest, SendOut(continueButtonTransition.Get()));
    Screen::Continue(longest);
}

}  // namespace tells
