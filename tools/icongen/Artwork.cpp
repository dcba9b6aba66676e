/*
 * Describes the pictures as signed distance functions, negative inside, and paints them back to
 * front, since each Fill covers what lies under it. Bubble joins a rounded box and a triangle,
 * DrawMark adds the shadow and dots, and both public functions finish with that mark. DrawIcon
 * scales everything from the canvas width and so expects a square, while DrawCardBack mixes
 * proportions with fixed pixel insets.
 */
#include "Artwork.h"

#include <algorithm>
#include <cmath>

namespace icongen {
namespace {

// The palette: warm amber into coral, a cream bubble, one teal dot.
const Colour kAmber = Hex("#FFA24C");
const Colour kCoral = Hex("#EE5161");
const Colour kShadow = Hex("#9E2F3E");
const Colour kCream = Hex("#FFF8F0");
const Colour kTeal = Hex("#1E7F86");

double RoundBox(double px, double py, double cx, double cy, double hx, double hy, double r) {
    // The half sizes hx and hy include the corner radius, so r must not exceed either. With half
    // sizes 10 and r = 2 around the origin, (13, 0) gives qx = 5, qy = -8 and a distance of 5 - 2
    // = 3; the centre gives -8 - 2 = -10.
    const double qx = std::abs(px - cx) - hx + r;
    const double qy = std::abs(py - cy) - hy + r;
    return std::hypot(std::max(qx, 0.0), std::max(qy, 0.0)) + std::min(std::max(qx, qy), 0.0) - r;
}

double Circle(double px, double py, double cx, double cy, double r) {
    return std::hypot(px - cx, py - cy) - r;
}

double Triangle(double px, double py, double ax, double ay, double bx, double by, double cx,
                double cy) {
    struct V {
        double x, y;
    };
    auto dot = [](V a, V b) { return a.x * b.x + a.y * b.y; };
    const V p{px, py}, p0{ax, ay}, p1{bx, by}, p2{cx, cy};
    const V e0{p1.x - p0.x, p1.y - p0.y}, e1{p2.x - p1.x, p2.y - p1.y},
        e2{p0.x - p2.x, p0.y - p2.y};
    const V v0{p.x - p0.x, p.y - p0.y}, v1{p.x - p1.x, p.y - p1.y}, v2{p.x - p2.x, p.y - p2.y};
    // Vector from the nearest point of an edge to the pixel; the clamp keeps that point between
    // the corners. Corners must be distinct, as a zero-length edge would divide by zero.
    auto closest = [&](V v, V e) {
        const double t = std::clamp(dot(v, e) / dot(e, e), 0.0, 1.0);
        return V{v.x - e.x * t, v.y - e.y * t};
    };
    const V q0 = closest(v0, e0), q1 = closest(v1, e1), q2 = closest(v2, e2);
    // The sign of the winding, so corners may be given in either direction.
    const double s = (e0.x * e2.y - e0.y * e2.x) < 0 ? -1.0 : 1.0;
    const double d = std::min({dot(q0, q0), dot(q1, q1), dot(q2, q2)});
    const double side = std::min({s * (v0.x * e0.y - v0.y * e0.x), s * (v1.x * e1.y - v1.y * e1.x),
                                  s * (v2.x * e2.y - v2.y * e2.x)});
    return -std::sqrt(d) * (side < 0 ? -1.0 : 1.0);
}

double SmoothUnion(double a, double b, double k) {
    // Blends only where the distances are less than k apart, and k must be positive. At a = b = 0
    // and k = 8 the result is -2, a fillet in the join; at a difference of 8 or more it is the
    // plain minimum.
    const double h = std::max(k - std::abs(a - b), 0.0) / k;
    return std::min(a, b) - h * h * k * 0.25;
}

// The speech bubble of width `w` centred at (cx, cy), its tail at the lower left.
double Bubble(double px, double py, double cx, double cy, double w) {
    const double body = RoundBox(px, py, cx, cy, 0.5 * w, 0.36 * w, 0.22 * w);
    // Y grows downwards. Two corners lie inside the body and the third is the tip; subtracting
    // 0.035 w grows the triangle and rounds its points.
    const double tail = Triangle(px, py, cx - 0.42 * w, cy + 0.10 * w, cx - 0.06 * w, cy + 0.30 * w,
                                 cx - 0.40 * w, cy + 0.58 * w) -
                        0.035 * w;
    return SmoothUnion(body, tail, 0.14 * w);
}

void DrawMark(Canvas& canvas, double cx, double cy, double w) {
    const double drop = 0.045 * w;
    canvas.Fill([=](double x, double y) { return Bubble(x, y, cx, cy + drop, w); },
                Colour{kShadow.r, kShadow.g, kShadow.b, 0.35}, 0.05 * w);
    canvas.Fill([=](double x, double y) { return Bubble(x, y, cx, cy, w); }, kCream);
    const double spacing = 0.25 * w, radius = 0.075 * w;
    const Colour dots[3] = {kCoral, kCoral, kTeal};
    for (int i = 0; i < 3; ++i) {
        const double dx = cx + (i - 1) * spacing;
        canvas.Fill([=](double x, double y) { return Circle(x, y, dx, cy, radius); }, dots[i]);
    }
}

}  // namespace

void DrawIcon(Canvas& canvas) {
    const double s = canvas.Width();
    const double c = s / 2;
    canvas.Fill(
        [=](double x, double y) { return RoundBox(x, y, c, c, 0.46 * s, 0.46 * s, 0.2 * s); },
        [=](double x, double y) {
            // Runs along the diagonal: amber at the top left, coral at the bottom right.
            return Mix(kAmber, kCoral, std::clamp((x + y) / (2 * s), 0.0, 1.0));
        });
    DrawMark(canvas, c, 0.44 * s, 0.66 * s);
}

void DrawCardBack(Canvas& canvas) {
    const double w = canvas.Width(), h = canvas.Height();
    const double cx = w / 2, cy = h / 2;
    const double corner = 72;
    canvas.Fill([=](double x, double y) { return RoundBox(x, y, cx, cy, cx, cy, corner); },
                [=](double, double y) { return Mix(kAmber, kCoral, y / h); });

    // A quiet lattice of staggered dots inside the border.
    const double inset = 56, spacing = 56, dot = 7;
    auto inner = [=](double x, double y) {
        return RoundBox(x, y, cx, cy, cx - inset, cy - inset, corner - inset / 2);
    };
    canvas.Fill(
        [=](double x, double y) {
            // Finds the one dot nearest this pixel. Odd rows move by half a step, 28 px; abs is
            // needed because rows above the centre are negative and fmod(-1, 2) is -1, not 1.
            const double row = std::round((y - cy) / spacing);
            const double shift = std::fmod(std::abs(row), 2.0) == 1.0 ? spacing / 2 : 0.0;
            const double col = std::round((x - cx - shift) / spacing);
            const double d = Circle(x, y, cx + shift + col * spacing, cy + row * spacing, dot);
            // The larger distance is the intersection, so dots are cut off at the inner box.
            return std::max(d, inner(x, y));
        },
        Colour{1, 1, 1, 0.13});

    // The border: a cream line just inside the edge.
    const double border = 40;
    canvas.Fill(
        [=](double x, double y) {
            return std::abs(RoundBox(x, y, cx, cy, cx - border, cy - border, corner - border / 2)) -
                   4;
        },
        Colour{kCream.r, kCream.g, kCream.b, 0.6});

    DrawMark(canvas, cx, cy - 40, 0.42 * w);
}

}  // namespace icongen
