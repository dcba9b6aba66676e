/*
 * Makes the session deal its question turns when this component starts.
 */
#include "screens/QuestionSetup.h"

#include "core/GameManager.h"

namespace tells {

void QuestionSetup::Start() {
    if (GameManager* session = GameManager::Instance()) session->InitializeQuestions();
}

}  // namespace tells
