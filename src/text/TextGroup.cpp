/*
 * Finds changes by comparing the public fields with the underscored copies of what was last
 * applied, so writers only assign a field and need no call. Awake() collects the labels and
 * applies once; LateUpdate() applies again only after a difference.
 */
#include "text/TextGroup.h"

#include "engine/Element.h"
#include "engine/draw/TextLabel.h"

namespace tells {

void TextGroup::Awake() {
    textComponents.clear();
    for (TextLabel* label : GetElement().GetComponentsInChildren<TextLabel>()) {
        textComponents.push_back(label->GetHandle<TextLabel>());
    }
    // Without this, the first LateUpdate() could take the starting values for a change and apply
    // them twice.
    RememberApplied();
    UpdateTextComponents();
}

void TextGroup::LateUpdate() {
    if (!Changed()) return;
    RememberApplied();
    UpdateTextComponents();
}

bool TextGroup::Changed() const {
    return text != _text || autoSize != _autoSize || fontSize != _fontSize ||
           minFontSize != _minFontSize;
}

void TextGroup::RememberApplied() {
    _text = text;
    _autoSize = autoSize;
    _fontSize = fontSize;
    _minFontSize = minFontSize;
}

void TextGroup::UpdateTextComponents() {
    for (const Handle<TextLabel>& handle : textComponents) {
        TextLabel* label = handle.Get();
        if (!label) continue;
        label->text = text;
        label->autoSize = autoSize;
        if (autoSize) {
            label->maxFontSize = fontSize;
            label->minFontSize = minFontSize;
        } else {
            label->fontSize = fontSize;
        }
    }
}

}  // namespace tells
