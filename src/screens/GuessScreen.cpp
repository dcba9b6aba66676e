/*
 * Builds a button for each word of the round, keeps the chosen word in both selectedIndex and the
 * session's guessedWord, and staggers the buttons' way in and out. Init must run first: it makes
 * the out player the active one and fills guessButtons, which SelectIndex, Continue and
 * AutoPlayStep work through. Continue times the buttons itself and hands the base class the total
 * wait. Once the screen has continued, further selections and delayed entries are ignored.
 */
#include "screens/GuessScreen.h"

#include "core/GameManager.h"
#include "engine/AppContext.h"
#include "engine/Element.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/motion/Animator.h"
#include "screens/GuessButton.h"
#include "text/TextSetter.h"
#include "toolkit/TimeTools.h"
#include "toolkit/transitions/Transition.h"
#include "toolkit/transitions/TweenTransition.h"

#include <algorithm>
#include <string>

namespace tells {
namespace {

/// Sends `transition` out (an in-movement still waiting for its delay is called off).
float SendOut(Transition* transition) {
    return transition ? transition->Out() : 0;
}

// Looks on the button's own element first and only then among its children, so a template may
// place the component in either spot.
template <class T>
T* OnButton(const GuessButton& button) {
    if (T* own = button.GetElement().GetComponent<T>()) return own;
    return button.GetElement().GetComponentInChildren<T>(true);
}

}  // namespace

void GuessScreen::Init() {
    GameManager* session = GameManager::Instance();
    if (session) {
        session->activePlayer = session->OutPlayer();
        // Clears the guess of an earlier round before the base set-up runs.
        session->guessedWord = 0;
    }

    Screen::Init();
    SendOut(continueButtonTransition.Get());

    Element* list = guessList.Get();
    if (session && (!guessButton || !list)) {
        Log::Error("The guess screen has no {}", !guessButton ? "button template" : "guess list");
    } else if (session) {
        // A copy: the buttons' set-up runs code that must not see the list change under it.
        const std::vector<std::int32_t> decoys = session->currentFakeOptions;
        const int n = static_cast<int>(decoys.size());
        const int secretPlace = AppContext::Current().GetRandom().Range(0, n + 1);
        for (int i = 0; i <= n; ++i) {
            // The session's secret word: the one a guess is judged by.
            std::int32_t word = session->currentWord;
            // Places before secretPlace take the decoy of the same number, later places the decoy
            // one back, and secretPlace itself keeps the secret word. With decoys A, B, C and
            // secretPlace 1 the list reads A, secret, B, C.
            if (i > secretPlace) word = decoys[static_cast<std::size_t>(i - 1)];
            if (i < secretPlace) word = decoys[static_cast<std::size_t>(i)];

            Element& copy = guessButton->Instantiate(*list);
            copy.SetName("GuessButton" + std::to_string(i + 1));
            GuessButton* button = copy.GetComponentInChildren<GuessButton>(true);
            if (!button) {
                Log::Error("The guess button template '{}' has no GuessButton",
                           guessButton->Name());
                continue;
            }
            guessButtons.push_back(button->GetHandle<GuessButton>());
            button->guessScreen = GetHandle<GuessScreen>();
            button->SetWordIndex(word);

            if (Transition* transition = OnButton<Transition>(*button)) {
                if (TimeTools* tools = TimeTools::Instance()) {
                    // A word still waiting to come in stays out once the screen has left.
                    tools->DoAfter(
                        *transition,
                        [transition, screen = GetHandle<GuessScreen>()] {
                            if (screen && !screen->HasContinued()) transition->In();
                        },
                        static_cast<float>(i) * cascadeIntervalIn);
                }
            }
        }
    }

    if (Element* button = continueButton.Get()) {
        if (Animator* animator = button->GetComponentInChildren<Animator>(true)) {
            animator->SetBool(kLowParameter, true);
        }
    }
}

void GuessScreen::SelectIndex(std::int32_t index) {
    // A tap on a word that is already on its way out must not change the stored guess.
    if (HasContinued()) return;
    selectedIndex = index;
    if (GameManager* session = GameManager::Instance()) session->guessedWord = index;

    if (Element* button = continueButton.Get()) {
        // Runs after guessedWord is stored, so that a label whose text depends on the session sees
        // the new guess.
        for (TextSetter* label : button->GetComponentsInChildren<TextSetter>(true))
            label->UpdateText();
    }
    // A copy: unselecting may run code that touches the list.
    const std::vector<Handle<GuessButton>> buttons = guessButtons;
    for (const Handle<GuessButton>& handle : buttons) {
        GuessButton* button = handle.Get();
        if (button && button->wordIndex != index) button->UnSelect();
    }
    // The isIn test keeps a changed guess from starting the button's entry again.
    if (Transition* button = continueButtonTransition.Get(); button && !button->isIn) button->In();
}

void GuessScreen::Continue() {
    if (HasContinued()) return;
    // If nothing was selected, this stores the starting value of selectedIndex, 0.
    if (GameManager* session = GameManager::Instance()) session->guessedWord = selectedIndex;

    // The buttons leave in their own cascade; keep them out of the screen's own collection.
    std::vector<Handle<Transition>> buttonTransitions;
    float lastOut = 0;
    for (std::size_t i = 0; i < guessButtons.size(); ++i) {
        GuessButton* button = guessButtons[i].Get();
        TweenTransition* tween = button ? OnButton<TweenTransition>(*button) : nullptr;
        // A button that is gone or has no tween is passed over, but its place still counts in the
        // stagger because the delay uses i.
        if (!tween) continue;
        buttonTransitions.push_back(tween->GetHandle<Transition>());
        if (TimeTools* tools = TimeTools::Instance()) {
            tools->DoAfter(
                *tween, [tween] { tween->Out(); }, static_cast<float>(i) * cascadeIntervalOut);
        }
        lastOut = tween->OutTime();
    }
    // Fills the list with the active transitions other than the buttons', which would otherwise
    // leave all at once instead of one by one. If none remain, autoTransition is switched off so
    // that an empty list does not ask for automatic collection again.
    if (transitions.empty() && autoTransition) {
        for (const Handle<Transition>& transition : ActiveTransitions()) {
            if (std::find(buttonTransitions.begin(), buttonTransitions.end(), transition) ==
                buttonTransitions.end()) {
                transitions.push_back(transition);
            }
        }
        if (transitions.empty()) autoTransition = false;
    }
    // The wait covers the whole cascade plus the last button's own movement: four buttons at 0.1 s
    // with an out time of 0.3 s give 0.7 s, while the last one starts at 0.3 s and is out at 0.6
    // s.
    Screen::Continue(static_cast<float>(guessButtons.size()) * cascadeIntervalOut + lastOut);
}

void GuessScreen::AutoPlayStep() {
    if (!guessButtons.empty()) {
        if (GuessButton* first = guessButtons.front().Get()) first->Select();
    }
    // Runs even when there are no buttons, so automatic play moves on from an empty list.
    Continue();
}

}  // namespace tells
