#pragma once
// What a graphic gets when it is drawn: the renderer, its element's rectangle and the map
// from the element's local space to window pixels, the opacity inherited from above, and its
// canvas' scale factor.

#include "engine/Vec2.h"
#include "engine/layout/Affine.h"

namespace tells {

class Renderer;

struct DrawContext {
    Renderer& renderer;
    /// The element's rectangle in its local units (about its pivot).
    Rect rect;
    /// Local units to window pixels.
    Affine toScreen;
    /// The product of every CanvasGroup alpha above and on the element.
    float alpha = 1;
    /// Window pixels per canvas unit.
    float canvasScale = 1;
};

}  // namespace tells
