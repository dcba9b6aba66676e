#pragma once
// One button of a PlayerPicker: shows its player's name on every text label below it and one of
// three looks: `selected` (chosen now), `unselected` (choosable) or `picked` (the player was
// picked in an earlier turn). A tap (Select) chooses it and tells the picker.

#include <vector>

#include "core/Player.h"
#include "engine/Component.h"
#include "engine/Handle.h"

namespace tells {

class Element;
class PlayerPicker;
class TextLabel;

class PlayerPickerButton : public Component {
public:
    Handle<PlayerPicker> picker;
    /// The text labels below the button, found the first time a player is set.
    std::vector<Handle<TextLabel>> texts;
    /// The looks of a chosen button, of a choosable one and of one whose player was picked.
    Handle<Element> selected;
    Handle<Element> unselected;
    Handle<Element> picked;
    bool isSelected = false;
    bool hasBeenPicked = false;

    const PlayerRef& Player() const { return player; }

    void SetPlayer(const PlayerRef& newPlayer);
    /// Bound to the button's click.
    void Select();
    void UnSelect();

private:
    void ShowResting();

    PlayerRef player;
    bool textsFound = false;
};

}  // namespace tells
