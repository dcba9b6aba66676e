#include "screens/OpenScreen.h"

#include "core/GameManager.h"
#include "core/Screen.h"
#include "engine/Element.h"
#include "engine/Log.h"
#include "engine/input/Button.h"

namespace tells {

void OpenScreen::Awake() {
    if (Button* button = GetElement().GetComponent<Button>()) {
        button->onClick.AddListener(*this, [this] { Open(); });
    }
}

void OpenScreen::Open() {
    GameManager* session = GameManager::Instance();
    if (!session) return;
    const TemplateRef target = goBack ? session->PreviousScreen() : screen;
    if (!target) {
        // Continuing toward nothing would leave the players without a screen.
        Log::Warning("OpenScreen on '{}' has no screen to open", GetElement().Name());
        return;
    }
    if (forceOpen) {
        session->ForceOpenScreen(target);
        return;
    }
    // A screen that is already leaving keeps its way: redirecting it mid-movement would
    // open a screen the players did not ask for.
    if (Screen* active = session->ActiveScreen(); active && !active->HasContinued()) {
        active->nextScreen = target;
        active->Continue();
    }
}

}  // namespace tells
