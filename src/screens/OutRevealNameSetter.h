#pragma once
// Two name labels, the two faces of a name that an animation flips over and over: before each
// turn the face about to show gets a random player's name (never the name shown just before),
// and the last turn shows the out player's name. Face 0 is `name1`, any other face `name2`.
//
// When it first becomes active it shows a random player on `name2`.
//
// The game does not place it: only OutRevealScreen, which no template builds, would use it. Kept
// with its tests; mend it only once a template uses it.

#include "core/Player.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace tells {

class TextLabel;

class OutRevealNameSetter : public Component {
public:
    /// The two faces of the flipping name.
    Handle<TextLabel> name1;
    Handle<TextLabel> name2;
    /// The player whose name was shown last.
    PlayerRef lastRandomPlayer;

    /// Shows a random player other than the last one on face `index` (an animation event).
    void SetName(int index);
    /// Shows the out player on face `index` (the animation's last turn).
    void SetNameFinal(int index);
    /// The common step: the out player when `final`, else a random player other than the last.
    void SetName(int side, bool final);

protected:
    void Awake() override;

private:
    void Show(int side, const PlayerRef& player);
};

}  // namespace tells
