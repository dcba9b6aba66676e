#pragma once
// A 2D affine map (rotation, scale, shear and translation), used to carry an element's local
// coordinates up to its canvas and from the canvas to window pixels.
//
//     x' = a * x + c * y + tx
//     y' = b * x + d * y + ty

#include <cmath>

#include "engine/Vec2.h"

namespace tells {

struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    /// Counter-clockwise by `degrees` in a y-up space.
    static Affine Rotate(float degrees) {
        const float r = degrees * 3.14159265358979f / 180.0f;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    /// Applies only the linear part (for directions and sizes).
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    float Determinant() const { return a * d - b * c; }
    /// The mean length scale (square root of the area scale), for radii and outlines.
    float UniformScale() const { return std::sqrt(std::fabs(Determinant())); }
    /// True when the map keeps axes aligned (no rotation or shear).
    bool AxisAligned() const { return std::fabs(b) < 1e-6f && std::fabs(c) < 1e-6f; }
    /// The inverse map; a degenerate map (zero scale) inverts to a map that sends everything
    /// to the origin's image, never to infinities.
    Affine Inverse() const {
        const float det = Determinant();
        if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
        const float inv = 1.0f / det;
        Affine r{d * inv, -b * inv, -c * inv, a * inv, 0, 0};
        r.tx = -(r.a * tx + r.c * ty);
        r.ty = -(r.b * tx + r.d * ty);
        return r;
    }
    /// `outer * inner`: applies `inner` first, then `outer`.
    friend Affine operator*(const Affine& o, const Affine& i) {
        return {o.a * i.a + o.c * i.b,          o.b * i.a + o.d * i.b,
                o.a * i.c + o.c * i.d,          o.b * i.c + o.d * i.d,
                o.a * i.tx + o.c * i.ty + o.tx, o.b * i.tx + o.d * i.ty + o.ty};
    }
};

}  // namespace tells
