#pragma once
// The layout rectangle every element carries: anchors inside the parent's rectangle, a pivot,
// an anchored position, a size delta, a local scale and a rotation about the screen axis.
// The layout maths (world rectangles, the canvas scaler) lives in the layout code that reads it.

#include "engine/Vec2.h"

namespace tells {

struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    Vec2 localScale{1, 1};
    /// Degrees, counter-clockwise, about the axis through the screen.
    float rotation = 0;
};

}  // namespace tells
