#include "toolkit/layout/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/Interface.h"
#include "engine/input/InputSystem.h"
#include "engine/layout/Layout.h"

namespace tells {

float ScrollView::MaxOffset() const {
    const Element* c = content.Get();
    if (!c) return 0;
    const float viewport = Layout::WorldRect(GetElement()).height;
    const float height = Layout::WorldRect(*c).height;
    return std::max(0.0f, height - viewport);
}

float ScrollView::ScrollOffset() const {
    const Element* c = content.Get();
    return c ? c->Rect().anchoredPosition.y : 0;
}

void ScrollView::ScrollTo(float offset) {
    if (Element* c = content.Get())
        c->Rect().anchoredPosition.y = std::clamp(offset, 0.0f, MaxOffset());
}

void ScrollView::OnDrag(const PointerEvent& event) {
    const float y = event.position.y;
    if (!tracking) {
        tracking = true;
        startY = lastY = y;
        return;
    }
    if (!scrolling && std::abs(y - startY) > dragThreshold) {
        scrolling = true;
        if (Interface* ui = GetInterface()) {
            if (InputSystem* input = InputSystem::Find(*ui)) input->CancelClick();
        }
        lastY = startY;  // the content follows the finger from where the drag began
    }
    // Canvas y grows upwards: a finger moving up scrolls the content up, showing later rows.
    if (scrolling) ScrollTo(ScrollOffset() + (y - lastY));
    lastY = y;
}

void ScrollView::OnScroll(const PointerEvent& event) {
    // Turned away from the player, the wheel brings back what lies above.
    ScrollTo(ScrollOffset() - event.scrollDelta.y * wheelStep);
}

void ScrollView::Update() {
    Interface* ui = GetInterface();
    InputSystem* input = ui ? InputSystem::Find(*ui) : nullptr;
    if (!input || !input->PointerHeld()) tracking = scrolling = false;
    // The content may have grown or shrunk since the last frame.
    ScrollTo(ScrollOffset());
}

}  // namespace tells
