#pragma once
// Colour arithmetic used when drawing: channel-wise products, blends and alpha, and the
// contrast of two colours as the readability guidelines (WCAG 2) measure it.

#include <algorithm>
#include <cmath>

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

/// `top` drawn over the opaque `bottom` at `top`'s alpha; the result is opaque.
constexpr Color Over(Color top, Color bottom) {
    const float a = std::clamp(top.a, 0.0f, 1.0f);
    return {bottom.r + (top.r - bottom.r) * a, bottom.g + (top.g - bottom.g) * a,
            bottom.b + (top.b - bottom.b) * a, 1};
}

/// The relative luminance of an sRGB colour (its alpha ignored): 0 for black, 1 for white.
inline double RelativeLuminance(Color c) {
    auto linear = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

/// The contrast ratio of two opaque colours, from 1 (the same) to 21 (black and white).
inline double ContrastRatio(Color a, Color b) {
    const double la = RelativeLuminance(a), lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace tells
