#pragma once
// The base of everything an element can draw (Image, TextLabel). It carries the tint colour
// and whether it catches the pointer, which the input layer reads to find the element under a
// touch.

#include "engine/Component.h"
#include "engine/Vec2.h"
#include "engine/draw/DrawContext.h"

namespace tells {

class Graphic : public Component {
public:
    /// Multiplies whatever the graphic draws.
    Color color{1, 1, 1, 1};
    /// Catches pointer events for its element.
    bool raycastTarget = true;

    /// True when the input layer should count this graphic: a raycast target, active and
    /// enabled, with no CanvasGroup above that lets pointers through.
    bool CatchesPointer() const;

    /// Draws the graphic; called by the frame drawer in hierarchy order.
    virtual void Draw(const DrawContext& context) = 0;
};

}  // namespace tells
