/*
 * Has the session deal its question turns again, then rebuilds the linked player list.
 */
#include "screens/RefreshQuestions.h"

#include "core/GameManager.h"
#include "screens/PlayerPicker.h"

namespace tells {

void RefreshQuestions::Refresh() {
    if (GameManager* session = GameManager::Instance()) session->InitializeQuestions();
    if (PlayerPicker* list = picker.Get()) list->InitList();
}

}  // namespace tells
