#pragma once
// The sign that a scrolling list holds more than its window shows: `sign` is shown while the
// ScrollView on this element can still scroll further down, and hidden at the end of the list
// (or when everything fits). ScrollOn(), bound to the sign, scrolls down by most of a window,
// so a group that has not noticed the list scrolls still reaches its last line.

#include "engine/Component.h"
#include "engine/Handle.h"

namespace tells {

class Element;
class ScrollView;

class ScrollHint : public Component {
public:
    /// Shown while there is more below; usually a sibling of this element, outside its mask.
    Handle<Element> sign;
    /// The share of the window's height that ScrollOn() moves the list by.
    float step = 0.8f;

    void ScrollOn();
    /// Hides the sign for good (the list is leaving with its screen).
    void Dismiss();
    /// Whether the list can scroll further down.
    bool MoreBelow() const;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    Handle<ScrollView> scrollView;
    bool dismissed = false;
};

}  // namespace tells
