#pragma once
// Vertical scrolling of a content element inside a clipping viewport (this element), by a drag
// or by the mouse wheel.
//
// The content hangs from the viewport's top (pivot and anchors at the top); dragging moves its
// anchored y between 0 and the content's height minus the viewport's. A press that moves more
// than `dragThreshold` becomes a scroll and no longer clicks the button it started on. A notch
// of the wheel moves the content by `wheelStep`.

#include "engine/Component.h"
#include "engine/Element.h"
#include "engine/Handle.h"
#include "engine/Pointer.h"

namespace tells {

class ScrollView : public Component, public PointerDragHandler, public PointerScrollHandler {
public:
    Handle<Element> content;
    /// Canvas units a press must move before it scrolls.
    float dragThreshold = 24;
    /// Canvas units per notch of the wheel.
    float wheelStep = 120;

    void OnDrag(const PointerEvent& event) override;
    void OnScroll(const PointerEvent& event) override;
    /// How far the content is scrolled down, in canvas units (0 at the top).
    float ScrollOffset() const;
    void ScrollTo(float offset);
    float MaxOffset() const;

protected:
    void Update() override;

private:
    bool tracking = false;
    bool scrolling = false;
    float startY = 0;
    float lastY = 0;
};

}  // namespace tells
