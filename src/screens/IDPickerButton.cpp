#include "screens/IDPickerButton.h"

#include "engine/Element.h"
#include "engine/draw/TextLabel.h"

namespace tells {
namespace {

void Show(const Handle<Element>& element, bool shown) {
    if (Element* e = element.Get()) e->SetActive(shown);
}

}  // namespace

void IDPickerButton::SetId(std::int32_t newId, const std::string& name) {
    id = newId;
    if (!textsFound) {
        textsFound = true;
        for (TextLabel* label : GetElement().GetComponentsInChildren<TextLabel>(true)) {
            texts.push_back(label->GetHandle<TextLabel>());
        }
        Show(unselected, true);
        Show(selected, false);
    }
    for (const Handle<TextLabel>& text : texts) {
        if (TextLabel* label = text.Get()) label->text = name;
    }
}

void IDPickerButton::Select() {
    if (isSelected) return;
    Show(selected, true);
    Show(unselected, false);
    OnSelected.Raise();
    isSelected = true;
}

void IDPickerButton::UnSelect() {
    if (!isSelected) return;
    Show(unselected, true);
    Show(selected, false);
    isSelected = false;
}

}  // namespace tells
