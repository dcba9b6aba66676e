#pragma once
// The root of a drawn tree. Its children are laid out in canvas units (y up, origin at the
// bottom-left) and drawn in hierarchy order. The canvas covers the whole screen; its scale
// factor (window pixels per canvas unit) comes from a CanvasScaler on the same element, or
// from `scaleFactor` without one.
//
// Several canvases are drawn in tree order, then by `sortingOrder` (higher on top). A canvas
// inside another canvas is laid out like any element of the outer one.

#include "engine/Component.h"
#include "engine/Vec2.h"

namespace tells {

class Display;

class Canvas : public Component {
public:
    /// Pixels per canvas unit when there is no CanvasScaler.
    float scaleFactor = 1;
    int sortingOrder = 0;

    /// Window pixels per canvas unit.
    float ScaleFactor() const;
    /// The canvas' size in canvas units (the screen divided by the scale factor).
    Vec2 Size() const;
    /// The screen's size in pixels.
    Vec2 ScreenSize() const;
    /// The screen's safe area in canvas units (y up, from the canvas' bottom-left).
    Rect SafeArea() const;
    /// The screen this canvas is shown on (the current context's while detached).
    const Display& GetDisplay() const;
};

}  // namespace tells
