#pragma once
// A button behaviour that deals the question turns anew and rebuilds a player list, for when
// the players want other pairings before they start asking.
//
// The game does not place it: no template builds a button with it. Kept with its tests; mend it
// only once a template uses it.

#include "engine/Component.h"
#include "engine/Handle.h"

namespace tells {

class PlayerPicker;

class RefreshQuestions : public Component {
public:
    /// The list rebuilt after the turns are dealt (may be none).
    Handle<PlayerPicker> picker;

    /// Bound to the button.
    void Refresh();
};

}  // namespace tells
