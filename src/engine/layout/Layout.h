#pragma once
// Layout maths: where an element's rectangle lies, in its own units, on its canvas and in
// window pixels. Pointer routing and drawing both read it.
//
// Units: a canvas measures in canvas units (the reference resolution, scaled to the window by
// its CanvasScaler), y up, origin at its bottom-left corner. Window pixels have y down and the
// origin at the top-left, as the platform reports them (drawable pixels, not points).
//
// An element's local space has its pivot at the origin. Its rectangle is
//     size     = (anchorMax - anchorMin) * parentSize + sizeDelta
//     pivot at = parent's anchor point (anchors interpolated by the pivot) + anchoredPosition
// and its local space is mapped into the parent's by: translate to the pivot, rotate by
// `rotation` (counter-clockwise), scale by `localScale`. A canvas element's own rectangle is
// (0, 0) to its canvas size, whatever its RectTransform says. Elements outside any canvas are
// laid out in a screen-sized space at one unit per pixel.

#include <array>

#include "engine/RectTransform.h"
#include "engine/Vec2.h"
#include "engine/layout/Affine.h"

namespace tells {

class Canvas;
class Element;

namespace Layout {

/// A child's rectangle about its pivot, and the map from its local space to its parent's.
struct Placement {
    Rect rect;
    Affine toParent;
};

/// Places `transform` inside a parent whose rectangle (in the parent's local units) is
/// `parentRect`.
Placement Place(const RectTransform& transform, const Rect& parentRect);

/// The element's rectangle in its own local units (about its pivot; a canvas: 0,0 to its size).
Rect LocalRect(const Element& element);
/// The element's width and height in its own units.
Vec2 Size(const Element& element);
/// The map from the element's local space to its canvas' units.
Affine LocalToCanvas(const Element& element);
/// The element's corners in canvas units: bottom-left, bottom-right, top-right, top-left.
std::array<Vec2, 4> CanvasCorners(const Element& element);
/// The element's rectangle in canvas units (the bounding box of its corners when rotated).
Rect WorldRect(const Element& element);
/// Whether `canvasPoint` lies inside the element's (possibly rotated) rectangle.
bool ContainsCanvasPoint(const Element& element, Vec2 canvasPoint);
/// Whether the window pixel `screenPoint` lies inside the element's rectangle.
bool ContainsScreenPoint(const Element& element, Vec2 screenPoint);
/// The element's local coordinates (about its pivot) of a window pixel.
Vec2 ScreenToLocal(const Element& element, Vec2 screenPoint);

/// The outermost canvas above (or on) the element; nullptr outside any canvas.
Canvas* CanvasOf(const Element& element);
/// Window pixels to canvas units and back.
Vec2 ScreenToCanvas(const Canvas& canvas, Vec2 screenPoint);
Vec2 CanvasToScreen(const Canvas& canvas, Vec2 canvasPoint);
/// The map from canvas units to window pixels.
Affine CanvasToScreenMap(const Canvas& canvas);
/// Canvas units to window pixels for `element`'s canvas (the screen space outside a canvas).
Affine CanvasToScreenMap(const Element& element);
/// The element's rectangle in window pixels (y down; the bounding box of its corners).
Rect ScreenRect(const Element& element);

}  // namespace Layout
}  // namespace tells
