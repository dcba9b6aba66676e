#pragma once
// A button with two faces: SetSelected shows the `selected` face and hides the `unselected`
// one, or the other way round.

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
