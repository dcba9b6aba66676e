#include "toolkit/layout/ButtonAnim.h"

#include "engine/Element.h"

namespace tells {

void ButtonAnim::Start() {
    Target();
}

Element* ButtonAnim::Target() {
    // A pointer may reach the button on the frame it appears, before Start has run.
    if (!target) target = GetElement().GetHandle();
    return target.Get();
}

void ButtonAnim::OnPointerDown(const PointerEvent&) {
    if (isDown) return;
    if (Element* moved = Target()) moved->Rect().anchoredPosition += offset;
    isDown = true;
}

void ButtonAnim::OnPointerUp(const PointerEvent&) {
    if (!isDown) return;
    if (Element* moved = Target()) moved->Rect().anchoredPosition -= offset;
    isDown = false;
}

}  // namespace tells
