/*
 * Converts the canvas' safe area into anchor fractions, on enabling and again in LateUpdate, so
 * new insets are picked up without listening to the display.
 */
#include "engine/layout/SafeAreaFitter.h"

#include "engine/Element.h"
#include "engine/layout/Canvas.h"
#include "engine/layout/Layout.h"

namespace tells {

void SafeAreaFitter::Fit() {
    const Canvas* canvas = Layout::CanvasOf(GetElement());
    if (!canvas) return;
    const Vec2 size = canvas->Size();
    if (size.x <= 0 || size.y <= 0) return;
    const Rect safe = canvas->SafeArea();
    RectTransform& t = GetElement().Rect();
    // A bottom inset of 96 units in 1920 gives 0.05.
    t.anchorMin = {safe.x / size.x, safe.y / size.y};
    t.anchorMax = {safe.XMax() / size.x, safe.YMax() / size.y};
    t.sizeDelta = {0, 0};
    t.anchoredPosition = {0, 0};
}

}  // namespace tells
