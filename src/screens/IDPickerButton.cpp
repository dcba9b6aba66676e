/*
 * Switches between two faces and ignores a repeated Select or UnSelect; the labels are gathered
 * once, at the first SetId.
 */
#include "screens/IDPickerButton.h"

#include "screens/ButtonFaces.h"

namespace tells {

using ButtonFaces::ShowSelected;

void IDPickerButton::SetId(std::int32_t newId, const std::string& name) {
    id = newId;
    if (!textsFound) {
        textsFound = true;
        texts = ButtonFaces::LabelsOf(GetElement());
        ShowSelected(selected, unselected, false);
    }
    ButtonFaces::SetText(texts, name);
}

void IDPickerButton::Select() {
    if (isSelected) return;
    ShowSelected(selected, unselected, true);
    // Raised before isSelected is set, so a listener that calls UnSelect on every button leaves
    // this one's selected face showing.
    OnSelected.Raise();
    isSelected = true;
}

void IDPickerButton::UnSelect() {
    if (!isSelected) return;
    ShowSelected(selected, unselected, false);
    isSelected = false;
}

}  // namespace tells
