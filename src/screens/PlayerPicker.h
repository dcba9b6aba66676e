#pragma once
// A cascading list of player buttons from which one player is chosen: one copy of
// `playerButton` per player, in roster order, sliding in one after another. The active player
// and players already picked can be left out, and the buttons can show who has been picked.
// Choosing a button unselects the others, records the player as `PickedPlayer` and raises
// OnPlayerPicked. Leaving, the buttons go out in reverse order, the last one first.

#include <string>
#include <vector>

#include "core/Player.h"
#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Template.h"

namespace tells {

class Element;
class PlayerPickerButton;

class PlayerPicker : public Component {
public:
    // --- settings (set when the interface is assembled) ---
    /// The active player gets no button.
    bool excludeActivePlayer = true;
    /// Buttons show whether their player has already been picked.
    bool showPickedStatus = false;
    /// Players already picked get no button.
    bool hidePicked = false;
    /// Parent of the buttons.
    Handle<Element> playerList;
    /// One button: a PlayerPickerButton and a Transition (a TweenTransition for leaving).
    TemplateRef playerButton;
    /// Seconds between successive buttons coming in or going out.
    float cascadeInterval = 0;
    /// Build the list when the picker first becomes active.
    bool initOnStart = true;
    /// Sound keys for each button coming in and going out; empty: none.
    std::string inSound;
    std::string outSound;
    float inSoundDelay = 0;

    // --- state ---
    /// The buttons, in roster order.
    std::vector<Handle<PlayerPickerButton>> buttons;

    /// Raised each time a player is chosen.
    Event<> OnPlayerPicked;

    /// The player chosen last, or none.
    const PlayerRef& PickedPlayer() const { return pickedPlayer; }

    /// Rebuilds the buttons; answers the length of the slide-in cascade.
    float InitList();
    /// Sends the buttons out, the last first; answers the seconds until the last one is out.
    float CascadeButtonsOut();
    /// A button chose `player`.
    void PlayerSelected(const PlayerRef& player);
    /// Chooses, in order, every button whose player has not been picked before; the last of
    /// them ends up chosen.
    void PickFirstPlayer();

protected:
    void Start() override;

private:
    PlayerRef pickedPlayer;
};

}  // namespace tells
