/*
 * Carries a screen from its entrance to its departure. The session calls Init on a fresh screen,
 * which settles the continue button and then moves the transitions in. Continue moves them out,
 * waits for the slowest and hands the next screen to the session's OpenScreen. TransitionAllOut is
 * the other way out, for a caller that opens the successor itself. Both set hasContinued, which
 * makes any later Continue do nothing, so a screen leaves towards one successor.
 */
#include "core/Screen.h"

#include <algorithm>

#include "core/ContinueButton.h"
#include "core/GameManager.h"
#include "core/ScreenObjects.h"
#include "engine/Element.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "toolkit/TimeTools.h"
#include "toolkit/sound/SoundManager.h"
#include "toolkit/transitions/Transition.h"

namespace tells {
namespace {

void PlayAfter(const std::string& key, float delay) {
    if (key.empty()) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundDelayed(key, delay);
}

// The element's own transition wins over one found among its children.
Transition* TransitionOf(const Element& element) {
    if (Transition* own = element.GetComponent<Transition>()) return own;
    return element.GetComponentInChildren<Transition>(true);
}

}  // namespace

// The button is settled before TransitionAllIn runs, because the list of transitions has to be
// complete by then.
void Screen::Init() {
    if (showContinueButton) {
        AddContinueButton();
        // Only a list that was filled beforehand needs the button added. An empty one is collected
        // from the screen's children later, and the button is one of them.
        if (!transitions.empty() && continueButtonTransition) {
            // A copy, so that the button goes in and out with the screen, last.
            std::vector<Handle<Transition>> withButton = transitions;
            withButton.push_back(continueButtonTransition);
            transitions = std::move(withButton);
        }
    } else if (Interface* ui = GetInterface()) {
        // A screen that adds no button of its own still takes up one that already exists in the
        // interface.
        if (auto* found = ui->FindObjectOfType<tells::ContinueButton>(true)) {
            continueButton = found->GetElement().GetHandle();
            if (Transition* transition = TransitionOf(found->GetElement())) {
                continueButtonTransition = transition->GetHandle<Transition>();
            }
        }
    }
    if (autoTransition) TransitionAllIn();
    PlayAfter(initSound, initSoundDelay);
}

void Screen::AddContinueButton() {
    // A button that was already set up with its transition is kept, so no second copy is made.
    if (continueButtonTransition) return;
    ScreenObjects* objects = ScreenObjects::Instance();
    if (!objects || !objects->continueButton) {
        Log::Warning(
            "Screen '{}' shows a continue button, but there is no continue button template",
            GetElement().Name());
        return;
    }
    // Made as a child of the screen, so it is found with the screen's transitions and goes when
    // the screen is destroyed.
    Element& copy = objects->continueButton->Instantiate(GetElement());
    continueButton = copy.GetHandle();
    if (Transition* transition = TransitionOf(copy)) {
        continueButtonTransition = transition->GetHandle<Transition>();
    } else {
        Log::Warning("The continue button template '{}' has no transition",
                     objects->continueButton->Name());
    }
}

std::vector<Handle<Transition>> Screen::ActiveTransitions() const {
    std::vector<Handle<Transition>> out;
    for (Transition* transition : GetElement().GetComponentsInChildren<Transition>(false)) {
        out.push_back(transition->GetHandle<Transition>());
    }
    return out;
}

void Screen::TransitionAllIn() {
    // The collected list is kept, so Continue later moves out the same transitions that came in
    // here.
    if (transitions.empty()) transitions = ActiveTransitions();
    // A handle per entry: an In() may destroy other elements of the screen.
    const std::vector<Handle<Transition>> entries = transitions;
    for (const auto& entry : entries) {
        if (Transition* transition = entry.Get()) transition->In();
    }
}

void Screen::Continue() {
    Continue(0);
}

// transitionTime is the least wait, not an addition: with 0.2 and out-movements of 0.3 and 0.5 the
// next screen opens after 0.5.
void Screen::Continue(float transitionTime) {
    if (hasContinued) return;
    if (transitions.empty() && autoTransition) transitions = ActiveTransitions();

    float wait = transitionTime;
    const std::vector<Handle<Transition>> entries = transitions;
    for (const auto& entry : entries) {
        if (Transition* transition = entry.Get()) wait = std::max(wait, transition->Out());
    }
    // Tied to this screen: if it is destroyed first (a forced change), nothing opens.
    // The successor is taken now, so a change of `nextScreen` during the out-movement cannot
    // redirect a screen that has already left.
    if (TimeTools* tools = TimeTools::Instance()) {
        tools->DoAfter(
            *this, [this, next = nextScreen] { OpenNextScreen(next); }, wait);
    }

    // Set before the event is raised, so a listener that calls Continue again returns at once.
    hasContinued = true;
    OnContinue.Raise();
    PlayAfter(continueSound, continueSoundDelay);
}

void Screen::OpenNextScreen(const TemplateRef& next) {
    if (!next) {
        Log::Error("Screen '{}' continued without a next screen", GetElement().Name());
        return;
    }
    if (GameManager* session = GameManager::Instance()) session->OpenScreen(next, false);
}

// Schedules nothing, raises no OnContinue and plays no sound. The caller gets the longest
// out-movement, 0 if there is none, and waits that long before opening another screen. It collects
// the active transitions afresh instead of using the stored list.
float Screen::TransitionAllOut() {
    float longest = 0;
    for (const auto& entry : ActiveTransitions()) {
        if (Transition* transition = entry.Get()) longest = std::max(longest, transition->Out());
    }
    hasContinued = true;
    return longest;
}

void Screen::AutoPlayStep() {
    Continue();
}

void Screen::BackButtonPressed() {
    if (quitOnBackButton) {
        Platform::Quit();
    } else if (previousScreen) {
        // Going back is a Continue towards the earlier screen. The target has to be set first,
        // because Continue takes its copy of nextScreen when called; once the screen has
        // continued, this no longer changes where it goes.
        nextScreen = previousScreen;
        Continue();
    }
}

}  // namespace tells
