#pragma once
// A button with two faces: SetSelected shows the `selected` face and hides the `unselected`
// one, or the other way round.
//
// The game does not place it: the buttons that can be chosen have their own faces (ButtonFaces).
// Kept with its tests; mend it only once a template uses it.

#include "engine/Component.h"
#include "engine/Handle.h"

namespace tells {

class Element;

class SelectableButton : public Component {
public:
    Handle<Element> selected;
    Handle<Element> unselected;

    void SetSelected(bool isSelected);
};

}  // namespace tells
