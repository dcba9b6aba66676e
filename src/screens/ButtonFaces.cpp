/*
 * Switches button faces and fills their labels through handles, skipping any that no longer
 * resolve. LabelsOf gathers the labels that SetText later writes to.
 */
#include "screens/ButtonFaces.h"

#include "engine/Element.h"
#include "engine/draw/TextLabel.h"

namespace tells::ButtonFaces {

void Show(const Handle<Element>& face, bool shown) {
    if (Element* e = face.Get()) e->SetActive(shown);
}

void ShowSelected(const Handle<Element>& selected, const Handle<Element>& unselected,
                  bool isSelected) {
    if (isSelected) {
        // In this order there is no moment with both faces off.
        Show(selected, true);
        Show(unselected, false);
    } else {
        Show(unselected, true);
        Show(selected, false);
    }
}

std::vector<Handle<TextLabel>> LabelsOf(Element& button) {
    std::vector<Handle<TextLabel>> labels;
    for (TextLabel* label : button.GetComponentsInChildren<TextLabel>(true)) {
        // Handles rather than raw pointers let SetText test each label before writing to it.
        labels.push_back(label->GetHandle<TextLabel>());
    }
    return labels;
}

void SetText(const std::vector<Handle<TextLabel>>& labels, const std::string& text) {
    for (const Handle<TextLabel>& handle : labels) {
        if (TextLabel* label = handle.Get()) label->text = text;
    }
}

}  // namespace tells::ButtonFaces
