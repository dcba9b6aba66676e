// The automatic player: a second after each screen opens, the screen makes the move a player
// would make there (Screen::AutoPlayStep), so that whole games run without hands.
#include "core/GameManager.h"

#include "core/Screen.h"

namespace tells {
namespace {

constexpr float kStepDelay = 1.0f;

}  // namespace

Routine GameManager::AutoPlay() {
    // The screen this step was started for; a later opening starts a step of its own.
    const Handle<Screen> opened = activeScreen;
    co_await WaitSeconds{kStepDelay};
    Screen* screen = activeScreen.Get();
    if (!screen || screen != opened.Get() || screen->HasContinued()) co_return;
    screen->AutoPlayStep();
}

}  // namespace tells
