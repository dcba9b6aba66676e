#pragma once
// Finds the element a pointer lands on: the topmost element under a window pixel that has a
// graphic catching pointers (Graphic::CatchesPointer: a raycast target, active and enabled, not
// under a CanvasGroup that lets pointers through).
//
// "Topmost" follows the drawing: canvases in tree order and then by sorting order, and inside
// a canvas hierarchy order, so the element drawn last wins. Inactive branches are skipped and
// a Mask hides the parts of its children outside its rectangle from the pointer as well as
// from the eye. A fully transparent graphic still catches (that is how an invisible input
// blocker works).

#include "engine/Vec2.h"

namespace tells {

class Element;
class Interface;

namespace Raycaster {

/// The topmost catching element under `screenPoint` (window pixels, y down), or nullptr.
Element* TopmostAt(Interface& ui, Vec2 screenPoint);

}  // namespace Raycaster
}  // namespace tells
