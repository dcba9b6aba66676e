/*
 * Answers questions about element geometry by computing it anew on each call. FrameOf climbs to
 * the outermost canvas or the root, then combines the Place results on the way back down. The
 * size, corner and containment queries read the frame's rectangle, its map or both, and
 * CanvasToScreenMap links canvas units to window pixels. As nothing is cached, a RectTransform
 * edit shows in the next query, and each query costs more the deeper the element sits.
 */
#include "engine/layout/Layout.h"

#include <algorithm>
#include <cmath>

#include "engine/AppContext.h"
#include "engine/Element.h"
#include "engine/Interface.h"
#include "engine/layout/Canvas.h"
#include "engine/layout/Display.h"

namespace tells::Layout {
namespace {

// `rect` is in the element's own units; `toCanvas` leads from those to the outermost canvas, or to
// the root's screen-sized space without one.
struct Frame {
    Rect rect;
    Affine toCanvas;
};

const Display& ScreenFor(const Element& element) {
    if (Interface* ui = element.GetInterface()) return Display::Of(*ui);
    if (AppContext* ctx = AppContext::CurrentOrNull()) return Display::Of(ctx->Ui());
    static const Display fallback;
    return fallback;
}

// Starts at the parent, so a canvas element does not find itself. Whether the canvas found is
// enabled plays no part.
bool HasCanvasAbove(const Element& element) {
    for (const Element* e = element.Parent(); e; e = e->Parent()) {
        if (e->GetComponent<Canvas>()) return true;
    }
    return false;
}

// The rectangle and canvas map of `element`, walking up once.
Frame FrameOf(const Element& element) {
    // Only the outermost canvas ends the climb with an identity map; a nested one falls through
    // and is placed by its RectTransform.
    if (const Canvas* canvas = element.GetComponent<Canvas>(); canvas && !HasCanvasAbove(element)) {
        const Vec2 size = canvas->Size();
        return {{0, 0, size.x, size.y}, {}};
    }
    const Element* parent = element.Parent();
    if (!parent) {
        const Vec2 size = ScreenFor(element).Size();
        return {{0, 0, size.x, size.y}, {}};
    }
    const Frame outer = FrameOf(*parent);
    const Placement placement = Place(element.Rect(), outer.rect);
    // The right-hand map acts first, so a parent's rotation and scale also apply to everything
    // below it.
    return {placement.rect, outer.toCanvas * placement.toParent};
}

}  // namespace

// Stretching example: anchors 0 to 1 in a parent 400 wide with sizeDelta -20 give a width of 380.
// A pivot of 0.5 then sits at 200 and the rectangle runs from -190 to 190, a margin of 10 on each
// side.
Placement Place(const RectTransform& t, const Rect& parent) {
    const Vec2 size{(t.anchorMax.x - t.anchorMin.x) * parent.width + t.sizeDelta.x,
                    (t.anchorMax.y - t.anchorMin.y) * parent.height + t.sizeDelta.y};
    const float anchorX = t.anchorMin.x + (t.anchorMax.x - t.anchorMin.x) * t.pivot.x;
    const float anchorY = t.anchorMin.y + (t.anchorMax.y - t.anchorMin.y) * t.pivot.y;
    // The parent's rectangle is about its own pivot, so its corner need not be at 0 and has to be
    // added.
    const Vec2 pivotAt{parent.x + anchorX * parent.width + t.anchoredPosition.x,
                       parent.y + anchorY * parent.height + t.anchoredPosition.y};
    Placement out;
    out.rect = {-t.pivot.x * size.x, -t.pivot.y * size.y, size.x, size.y};
    out.toParent = Affine::Translate(pivotAt);
    // Scale acts first, then rotation, then the move, so both turn and resize about the pivot.
    if (t.rotation != 0) out.toParent = out.toParent * Affine::Rotate(t.rotation);
    if (t.localScale != Vec2{1, 1}) out.toParent = out.toParent * Affine::Scale(t.localScale);
    return out;
}

Rect LocalRect(const Element& element) {
    return FrameOf(element).rect;
}

Vec2 Size(const Element& element) {
    const Rect r = LocalRect(element);
    return {r.width, r.height};
}

Affine LocalToCanvas(const Element& element) {
    return FrameOf(element).toCanvas;
}

std::array<Vec2, 4> CanvasCorners(const Element& element) {
    const Frame f = FrameOf(element);
    const Rect& r = f.rect;
    return {f.toCanvas.Apply({r.x, r.y}), f.toCanvas.Apply({r.XMax(), r.y}),
            f.toCanvas.Apply({r.XMax(), r.YMax()}), f.toCanvas.Apply({r.x, r.YMax()})};
}

Rect WorldRect(const Element& element) {
    const auto corners = CanvasCorners(element);
    // Seeded from a real corner; starting at 0 would stretch the box to the origin.
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool ContainsCanvasPoint(const Element& element, Vec2 canvasPoint) {
    const Frame f = FrameOf(element);
    // The inverse of such a map sends every point to (0, 0), the pivot, so without this test an
    // element with its pivot inside its rectangle would contain the whole screen.
    if (std::fabs(f.toCanvas.Determinant()) < 1e-12f) return false;  // scaled to nothing
    return f.rect.Contains(f.toCanvas.Inverse().Apply(canvasPoint));
}

bool ContainsScreenPoint(const Element& element, Vec2 screenPoint) {
    return ContainsCanvasPoint(element, CanvasToScreenMap(element).Inverse().Apply(screenPoint));
}

// Inverts the whole local-to-window map at once. For an element scaled to zero the result is (0,
// 0).
Vec2 ScreenToLocal(const Element& element, Vec2 screenPoint) {
    const Affine toScreen = CanvasToScreenMap(element) * LocalToCanvas(element);
    return toScreen.Inverse().Apply(screenPoint);
}

// Keeps climbing after a match, so the highest canvas wins, the same one whose units FrameOf maps
// to.
Canvas* CanvasOf(const Element& element) {
    Canvas* outermost = nullptr;
    for (const Element* e = &element; e; e = e->Parent()) {
        if (Canvas* c = e->GetComponent<Canvas>()) outermost = c;
    }
    return outermost;
}

Affine CanvasToScreenMap(const Canvas& canvas) {
    const float s = canvas.ScaleFactor();
    // Negative y scale plus the screen height flips the axis: at scale 2 on 1920 pixels, canvas y
    // 0 maps to 1920 and y 960 to 0.
    return {s, 0, 0, -s, 0, canvas.ScreenSize().y};
}

Affine CanvasToScreenMap(const Element& element) {
    if (const Canvas* canvas = CanvasOf(element)) return CanvasToScreenMap(*canvas);
    return {1, 0, 0, -1, 0, ScreenFor(element).Size().y};
}

Rect ScreenRect(const Element& element) {
    const Affine toScreen = CanvasToScreenMap(element);
    const auto corners = CanvasCorners(element);
    // The flip turns the lowest canvas corner into the largest pixel y, so both extremes are
    // searched again after mapping.
    Vec2 low = toScreen.Apply(corners[0]);
    Vec2 high = low;
    for (const Vec2& corner : corners) {
        const Vec2 p = toScreen.Apply(corner);
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

Vec2 ScreenToCanvas(const Canvas& canvas, Vec2 screenPoint) {
    return CanvasToScreenMap(canvas).Inverse().Apply(screenPoint);
}

Vec2 CanvasToScreen(const Canvas& canvas, Vec2 canvasPoint) {
    return CanvasToScreenMap(canvas).Apply(canvasPoint);
}

}  // namespace tells::Layout
