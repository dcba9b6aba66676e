#pragma once
// One choice button of the Confused vote: an id (a roster index, or the extra "no one" choice
// after the last player), a label shown on every text label below it, and two faces,
// `selected` and `unselected`. A tap (Select) shows the selected face and raises OnSelected;
// the screen unselects the other buttons.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"

namespace tells {

class Element;
class TextLabel;

class IDPickerButton : public Component {
public:
    /// The text labels below the button, gathered the first time an id is set.
    std::vector<Handle<TextLabel>> texts;
    Handle<Element> selected;
    Handle<Element> unselected;
    bool isSelected = false;

    /// Raised when the button becomes selected.
    Event<> OnSelected;

    std::int32_t Id() const { return id; }

    void SetId(std::int32_t newId, const std::string& name);
    /// Bound to the button's click.
    void Select();
    void UnSelect();

private:
    std::int32_t id = -1;
    bool textsFound = false;
};

}  // namespace tells
