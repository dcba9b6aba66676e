#pragma once
// Colour arithmetic used when drawing: channel-wise products, blends and alpha.

#include <algorithm>

#include "engine/Vec2.h"

namespace tells {

constexpr Color Multiply(Color x, Color y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
constexpr Color WithAlpha(Color c, float alphaFactor) {
    return {c.r, c.g, c.b, c.a * alphaFactor};
}
constexpr Color Lerp(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
}
/// A colour from 0xRRGGBB (opaque) for readable style tables.
constexpr Color Hex(unsigned rgb, float alpha = 1) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f,
            alpha};
}

}  // namespace tells
