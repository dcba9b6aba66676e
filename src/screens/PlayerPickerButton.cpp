/*
 * Keeps a picker button's name and look in step with its state. Select changes the look and
 * reports to the picker, whose PlayerSelected calls UnSelect on the buttons of other players;
 * isSelected makes a repeated call in either direction do nothing.
 */
#include "screens/PlayerPickerButton.h"

#include "screens/ButtonFaces.h"
#include "screens/PlayerPicker.h"

namespace tells {

using ButtonFaces::Show;

void PlayerPickerButton::ShowResting() {
    Show(selected, false);
    Show(unselected, !hasBeenPicked);
    Show(picked, hasBeenPicked);
}

void PlayerPickerButton::SetPlayer(const PlayerRef& newPlayer) {
    player = newPlayer;
    // Labels and resting look are set up once; later calls change only the name, so a selected
    // look survives them.
    if (!textsFound) {
        textsFound = true;
        texts = ButtonFaces::LabelsOf(GetElement());
        ShowResting();
    }
    const std::string name = player ? player->name : std::string();
    ButtonFaces::SetText(texts, name);
}

void PlayerPickerButton::Select() {
    if (isSelected) return;
    Show(selected, true);
    Show(unselected, false);
    Show(picked, false);
    // Set before telling the picker, which unselects every other button.
    isSelected = true;
    if (PlayerPicker* owner = picker.Get()) owner->PlayerSelected(player);
}

void PlayerPickerButton::UnSelect() {
    if (!isSelected) return;
    ShowResting();
    isSelected = false;
}

}  // namespace tells
