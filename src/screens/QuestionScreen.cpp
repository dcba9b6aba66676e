/*
 * Shows the session's current question turn and moves between turns by changing the session's
 * index and opening the question screen again. Forward and Back adjust currentQuestionIndex and
 * nextScreen before they call Continue, and the screen that opens reads its turn from the index in
 * Init. Both return early once the screen has continued, which keeps a repeated press from moving
 * the index twice.
 */
#include "screens/QuestionScreen.h"

#include "core/GameManager.h"
#include "core/ScreenObjects.h"
#include "engine/Element.h"
#include "text/TextSetter.h"
#include "toolkit/transitions/Transition.h"

namespace tells {

void QuestionScreen::Init() {
    if (GameManager* session = GameManager::Instance()) {
        const Question question = session->CurrentQuestion();
        session->activePlayer = question.from;
        session->targetPlayer = question.to;

        const auto turns = static_cast<std::int32_t>(session->questions.size());
        if (Transition* indicator = roundIndicator.Get()) {
            Element& element = indicator->GetElement();
            if (!session->doubleQuestionRound) element.SetActive(false);
            if (TextSetter* setter = element.GetComponentInChildren<TextSetter>(true)) {
                // The first half of the turns is the first pass: with 8 turns, indexes 0 to 3 take
                // the first key and 4 to 7 the second.
                setter->SetKey(session->currentQuestionIndex < turns / 2 ? kFirstRoundKey
                                                                         : kSecondRoundKey);
            }
        }
        if (Element* back = backButton.Get()) back->SetActive(session->currentQuestionIndex > 0);
    }
    Screen::Init();
}

void QuestionScreen::Continue() {
    Screen::Continue(0);
}

void QuestionScreen::Forward() {
    if (HasContinued()) return;
    GameManager* session = GameManager::Instance();
    // On the last turn index and nextScreen stay untouched, so Continue goes to the successor
    // already set. The signed cast matters for an empty list, where the bound becomes -1 instead
    // of wrapping to a huge number.
    if (session &&
        session->currentQuestionIndex < static_cast<std::int32_t>(session->questions.size()) - 1) {
        ++session->currentQuestionIndex;
        if (ScreenObjects* objects = ScreenObjects::Instance())
            nextScreen = objects->questionScreen;
    }
    Continue();
}

void QuestionScreen::Back() {
    if (HasContinued()) return;
    GameManager* session = GameManager::Instance();
    // The first turn has nothing before it; its back button is hidden, and a stray call (a key,
    // a script) must not walk the index below the list.
    if (!session || session->currentQuestionIndex <= 0) return;
    --session->currentQuestionIndex;
    if (ScreenObjects* objects = ScreenObjects::Instance()) nextScreen = objects->questionScreen;
    Continue();
}

void QuestionScreen::AutoPlayStep() {
    Forward();
}

}  // namespace tells
