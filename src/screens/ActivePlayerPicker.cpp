/*
 * Runs one turn of choosing a name. Init fits the picker's list to this screen, Update brings the
 * continue button in once the list has a picked player, and Continue passes that player to the
 * session before leaving. The automatic player takes the same path through Continue.
 */
#include "screens/ActivePlayerPicker.h"

#include "core/GameManager.h"
#include "engine/Interface.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Key.h"
#include "screens/PlayerPicker.h"
#include "toolkit/transitions/Transition.h"

namespace tells {

void ActivePlayerPicker::Init() {
    GameManager* session = GameManager::Instance();
    // Returns before Screen::Init, so neither this screen nor its picker is set up when the other
    // one opens.
    if (hidePicked && session && session->AllPlayersPicked() && allPickedScreen) {
        session->OpenScreen(allPickedScreen, true);
        return;
    }
    Screen::Init();
    if (PlayerPicker* list = picker.Get()) {
        // Has to be worked out before the assignments below, which would erase the difference.
        const bool changed = list->excludeActivePlayer || list->showPickedStatus != !hidePicked ||
                             list->hidePicked != hidePicked;
        list->excludeActivePlayer = false;
        list->showPickedStatus = !hidePicked;
        list->hidePicked = hidePicked;
        // A screen opened with the pause between screens is alive before it is initialised, so
        // its picker may already have built its list with the old settings.
        if (changed && list->HasStarted()) list->InitList();
    }
    if (Transition* button = continueButtonTransition.Get()) button->Out();
    if (Transition* forward = forwardButton.Get()) {
        // Without a session the button goes out too, as if picks were still missing.
        if (!session || !session->AllPlayersPicked()) forward->Out();
    }
}

void ActivePlayerPicker::Update() {
    if (HasContinued()) return;
    Transition* button = continueButtonTransition.Get();
    PlayerPicker* list = picker.Get();
    if (button && !button->isIn && list && list->PickedPlayer()) button->In();
}

void ActivePlayerPicker::Continue() {
    // A screen leaves once; a second tap must not mark another player.
    if (HasContinued()) return;
    PlayerPicker* list = picker.Get();
    if (list) {
        // Space picks before the choice is read below, so the same call marks that player.
        if (Interface* ui = GetInterface()) {
            if (InputSystem* input = InputSystem::Find(*ui);
                input && input->GetKeyDown(Key::Space)) {
                list->PickFirstPlayer();
            }
        }
    }
    float transitionTime = 0;
    if (list) {
        // With nobody chosen the screen still leaves, and the session's active player stays as it
        // was.
        if (const PlayerRef& chosen = list->PickedPlayer()) {
            if (GameManager* session = GameManager::Instance()) session->activePlayer = chosen;
            chosen->hasBeenPicked = true;
        }
        transitionTime = list->CascadeButtonsOut();
    }
    Screen::Continue(transitionTime);
}

void ActivePlayerPicker::AutoPlayStep() {
    if (PlayerPicker* list = picker.Get()) list->PickFirstPlayer();
    Continue();
}

}  // namespace tells
