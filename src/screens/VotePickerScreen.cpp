/*
 * Redirects the picker on the same element once, in Start(), and only in a Confused round. If the
 * picker or the Confused vote screen is missing, it logs that and changes nothing, so the flow
 * goes on with the screen already set.
 */
#include "screens/VotePickerScreen.h"

#include "core/GameManager.h"
#include "core/ScreenObjects.h"
#include "engine/Element.h"
#include "engine/Log.h"
#include "screens/ActivePlayerPicker.h"

namespace tells {

void VotePickerScreen::Start() {
    const GameManager* session = GameManager::Instance();
    if (!session || session->mode != GameManager::GameMode::Confused) return;
    ActivePlayerPicker* picker = GetElement().GetComponent<ActivePlayerPicker>();
    if (!picker) {
        Log::Warning("'{}' has a vote picker but no player picker screen", GetElement().Name());
        return;
    }
    const ScreenObjects* objects = ScreenObjects::Instance();
    if (!objects || !objects->confusedVote) {
        Log::Error("No Confused vote screen to send the vote to");
        return;
    }
    picker->nextScreen = objects->confusedVote;
}

}  // namespace tells
