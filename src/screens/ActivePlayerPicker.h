#pragma once
// A screen on which the players take turns choosing their own name: the chosen player becomes
// the active player and is marked as picked. With `hidePicked`, players already picked get no
// button, and once everyone has been picked the screen opens `allPickedScreen` instead. The
// continue button comes in as soon as a name is chosen; the space key picks for the players
// (a developer aid).

#include "core/Screen.h"
#include "engine/Handle.h"
#include "engine/Template.h"

namespace tells {

class PlayerPicker;
class Transition;

class ActivePlayerPicker : public Screen {
public:
    using Screen::Continue;

    // --- settings (set when the interface is assembled) ---
    Handle<PlayerPicker> picker;
    /// Sent out while some players have not been picked yet (may be none).
    Handle<Transition> forwardButton;
    bool hidePicked = false;
    /// Opened at once instead of this screen when everyone has been picked (may be none).
    TemplateRef allPickedScreen;

    void Init() override;
    /// Marks the chosen player (if any) and leaves after the buttons' cascade out.
    void Continue() override;
    /// The automatic player: the first player not yet picked picks themself, then on.
    void AutoPlayStep() override;

protected:
    void Update() override;
};

}  // namespace tells
