#include "screens/CategoryOverviewScreen.h"

#include "core/GameManager.h"
#include "engine/Element.h"
#include "engine/input/Button.h"
#include "text/TextSetter.h"
#include "toolkit/transitions/Transition.h"

namespace tells {

void CategoryOverviewScreen::Init() {
    Screen::Init();

    if (GameManager* session = GameManager::Instance()) {
        // No round scored since the scores were reset: the first round of a game.
        if (session->roundsPlayed <= 0)
            session->doubleQuestionRound = session->DefaultDoubleRound();
        ShowIndicator();
        session->SetupRound();
    }

    if (Button* button = mainButton.Get()) {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(*this, [this] { Continue(); });
    }
    if (TextSetter* label = mainButtonText.Get()) label->SetKey(continueKey);
    if (Transition* checkbox = doubleRoundCheckbox.Get()) checkbox->In();
}

void CategoryOverviewScreen::ToggleDoubleRound() {
    // The choice is read when the questions are dealt; a screen on its way out takes no more.
    if (HasContinued()) return;
    if (GameManager* session = GameManager::Instance()) {
        session->doubleQuestionRound = !session->doubleQuestionRound;
    }
    ShowIndicator();
}

void CategoryOverviewScreen::ShowIndicator() {
    const GameManager* session = GameManager::Instance();
    if (Element* mark = doubleRoundIndicator.Get())
        mark->SetActive(session && session->doubleQuestionRound);
}

void CategoryOverviewScreen::Continue() {
    if (HasContinued()) return;
    if (Transition* checkbox = doubleRoundCheckbox.Get()) checkbox->Out();
    Screen::Continue(0);
}

void CategoryOverviewScreen::BackButtonPressed() {
    Screen::BackButtonPressed();
}

void CategoryOverviewScreen::AutoPlayStep() {
    if (GameManager* session = GameManager::Instance()) session->doubleQuestionRound = false;
    Continue();
}

}  // namespace tells
