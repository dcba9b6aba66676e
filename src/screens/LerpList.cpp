/*
 * Derives each child's row from its index and moves its y there by a limited step per frame. Both
 * AddChild forms go through PlaceLast to put a new child straight at its row, using the spacing of
 * the last frame; Update then refits the spacing for the new count and glides the children to
 * match.
 */
#include "screens/LerpList.h"

#include <algorithm>
#include <cmath>

#include "engine/AppContext.h"
#include "engine/Clock.h"
#include "engine/Element.h"
#include "engine/Log.h"
#include "engine/layout/Layout.h"

namespace tells {

void LerpList::Awake() {
    rTransform = &GetElement().Rect();
    currentSpacing = spacing;
}

int LerpList::Count() const {
    return static_cast<int>(GetElement().ChildCount());
}

Vec2 LerpList::GetPosition(int index) const {
    const float y = GetElement().Rect().anchoredPosition.y;
    return {0, y - currentSpacing * static_cast<float>(index)};
}

float LerpList::PlaceLast(Element& child, int count) {
    if (!rTransform) Awake();  // a list filled before it came alive
    const float y = -static_cast<float>(count - 1) * currentSpacing;
    child.Rect().anchoredPosition = {0, y};
    Log::Info("y {}", y);
    return y;
}

void LerpList::AddChild(Element& child) {
    Element& list = GetElement();
    // Holding itself or one of its own ancestors would close a loop in the element tree.
    if (&child == &list || list.IsDescendantOf(child)) {
        Log::Error("LerpList '{}' cannot hold '{}'", list.Name(), child.Name());
        return;
    }
    if (child.Parent() == &list) {
        child.SetAsLastSibling();
    } else {
        child.SetParent(list);
    }
    PlaceLast(child, Count());
}

Element& LerpList::AddChild(std::unique_ptr<Element> child) {
    Element& list = GetElement();
    // The child is not in the list yet, so Count() is one short of the number PlaceLast needs.
    PlaceLast(*child, Count() + 1);
    return list.AddChild(std::move(child));
}

float LerpList::FittedSpacing(int count) const {
    if (count < 2) return spacing;
    const float height = Layout::Size(GetElement()).y;
    const float gaps = static_cast<float>(count - 1);
    // Rows are measured by the gaps between them: five children at spacing 100 need 400, so a
    // height of 300 gives 300 / 4 = 75.
    return spacing * gaps > height ? height / gaps : spacing;
}

void LerpList::Update() {
    const std::vector<Element*> children = GetElement().Children();
    const int count = static_cast<int>(children.size());
    currentSpacing = FittedSpacing(count);
    if (count == 0) return;

    // The way is measured against the unsqueezed length, so a squeeze does not speed rows up.
    const float length = spacing * static_cast<float>(count);
    const float dt = AppContext::Current().GetClock().DeltaTime();
    bool moved = false;
    for (int i = 0; i < count; ++i) {
        RectTransform& rect = children[static_cast<std::size_t>(i)]->Rect();
        const float target = -currentSpacing * static_cast<float>(i);
        const float distance = std::abs(target - rect.anchoredPosition.y);
        if (distance == 0) continue;
        // The share still to go, capped at 1 for a child more than a full length away. With four
        // children at spacing 100, a distance of 100 gives 0.25, and the curve is read at 0.75.
        const float share = length > 0 ? std::min(distance / length, 1.0f) : 1.0f;
        const float step = speed * curve.Evaluate(1 - share) * dt;
        // Landing exactly on the target prevents overshoot and lets the distance test above skip
        // the row from then on.
        if (distance <= step) {
            rect.anchoredPosition.y = target;
        } else {
            rect.anchoredPosition.y += target > rect.anchoredPosition.y ? step : -step;
        }
        // A zero step, as with zero speed or a zero frame time, asks for no further frame.
        if (step > 0) moved = true;
    }
    if (moved) RequestFrame();
}

}  // namespace tells
