/*
 * Copies the leading side of the element's measured size into the other side's sizeDelta each
 * frame.
 */
#include "toolkit/layout/RectMatchDimension.h"

#include "engine/Element.h"
#include "engine/layout/Layout.h"

namespace tells {

void RectMatchDimension::Awake() {
    rTransform = &GetElement().Rect();
}

void RectMatchDimension::Update() {
    if (!rTransform) return;
    const Vec2 size = Layout::Size(GetElement());
    // At 200 x 50, a leading width sets sizeDelta.y to 200; a leading height sets sizeDelta.x to
    // 50.
    if (followSide == Side::width) {
        rTransform->sizeDelta.y = size.x;
    } else {
        rTransform->sizeDelta.x = size.y;
    }
}

}  // namespace tells
