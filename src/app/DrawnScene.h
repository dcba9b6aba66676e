#pragma once
// The interface as the frame drawer would paint it, for the checks that judge a picture (the
// readability of texts, things overlapping): every active element in drawing order with its
// window rectangle, the clip its masks leave it and the opacity its groups give it.
//
// The walk follows FrameDrawer: canvases in tree order and then by sorting order, inside a
// canvas in hierarchy order; inactive and fully faded branches are left out. Rectangles are
// window pixels (y down), bounding boxes when rotated.

#include <cstddef>
#include <vector>

#include "engine/Vec2.h"

namespace tells {

class Element;
class Image;
class Interface;
class TextLabel;

namespace DrawnScene {

struct Item {
    const Element* element = nullptr;
    /// The element's rectangle, clipped by the masks above it (not by its own).
    Rect rect;
    /// The element's whole rectangle.
    Rect fullRect;
    float alpha = 1;
};

std::vector<Item> Collect(Interface& ui);

Rect Intersect(const Rect& a, const Rect& b);
/// Whether `a` and `b` share more than `slack` pixels each way.
bool Intersects(const Rect& a, const Rect& b, float slack);

/// A plain fill (an enabled Image without a picture) drawn by `item`, or null.
const Image* FillOf(const Item& item);
/// The colour `image` paints at the window pixel `point` of `item`, its opacity included.
Color FillAt(const Image& image, const Item& item, Vec2 point);
/// Whether a fill drawn after `items[index]`, and not inside it, hides `point` (it is at least
/// `alpha` opaque there): a panel, a dimmer over the screen.
bool Covered(const std::vector<Item>& items, std::size_t index, Vec2 point, float alpha);

/// A label with something to read: enabled, not decorative, with text.
const TextLabel* ReadableLabelOf(const Item& item);
/// Where `label`'s text shows: its laid-out text aligned in its rectangle, in window pixels
/// (the rectangle itself before the label was first drawn).
Rect InkRect(const TextLabel& label);

}  // namespace DrawnScene
}  // namespace tells
