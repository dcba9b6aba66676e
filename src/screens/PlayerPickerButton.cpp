#include "screens/PlayerPickerButton.h"

#include "engine/Element.h"
#include "engine/draw/TextLabel.h"
#include "screens/PlayerPicker.h"

namespace tells {
namespace {

void Show(const Handle<Element>& element, bool shown) {
    if (Element* e = element.Get()) e->SetActive(shown);
}

}  // namespace

void PlayerPickerButton::ShowResting() {
    Show(selected, false);
    Show(unselected, !hasBeenPicked);
    Show(picked, hasBeenPicked);
}

void PlayerPickerButton::SetPlayer(const PlayerRef& newPlayer) {
    player = newPlayer;
    if (!textsFound) {
        textsFound = true;
        for (TextLabel* label : GetElement().GetComponentsInChildren<TextLabel>(true)) {
            texts.push_back(label->GetHandle<TextLabel>());
        }
        ShowResting();
    }
    const std::string name = player ? player->name : std::string();
    for (const Handle<TextLabel>& text : texts) {
        if (TextLabel* label = text.Get()) label->text = name;
    }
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
