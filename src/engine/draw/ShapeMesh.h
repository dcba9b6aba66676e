#pragma once
// Triangles for a Shape, in window pixels, ready for any renderer that draws coloured,
// textured triangles. A square rectangle is one quad with texture coordinates 0..1 (for a
// picture); a rounded rectangle is nine quads over a round-corner texture: the corners take
// its quarters, the edges stretch its middle row and column, the centre its opaque middle.
// Corner colours are blended over every vertex, so gradients stay exact.

#include <vector>

#include "engine/Vec2.h"
#include "engine/draw/Renderer.h"

namespace tells {

struct MeshVertex {
    Vec2 position;
    Color color;
    Vec2 uv;
};

struct ShapeMesh {
    std::vector<MeshVertex> vertices;
    std::vector<int> indices;
    /// The corner radius in pixels the round-corner texture should have (0: no texture).
    float pixelRadius = 0;

    /// A quad or a nine-slice rounded rectangle covering `rect`.
    static ShapeMesh Build(const Shape& shape, const Rect& rect);
    /// The rectangle a picture of `pictureSize` fills inside `rect`, keeping its proportions.
    static Rect FitAspect(const Rect& rect, Vec2 pictureSize);
};

/// The colour at `(u, v)` inside a rectangle whose corner colours are `corners` (bottom-left,
/// bottom-right, top-right, top-left; u to the right, v up).
Color BlendCorners(const Color corners[4], float u, float v);

}  // namespace tells
