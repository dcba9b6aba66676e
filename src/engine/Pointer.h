#pragma once
// Pointer notifications delivered to components of the element under the pointer.
//
// A component that implements one of these interfaces receives the event when the pointer goes
// down, comes up or clicks on its element (the topmost element that catches pointers).

#include "engine/Vec2.h"

namespace tells {

struct PointerEvent {
    /// Position in canvas units (reference resolution, y up).
    Vec2 position;
    /// Position in window pixels.
    Vec2 screenPosition;
    int pointerId = 0;
    /// For a scroll: how far the wheel (or a two-finger swipe) turned, in notches; y positive
    /// away from the player, which shows what lies above.
    Vec2 scrollDelta;
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& event) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& event) = 0;
};

class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& event) = 0;
};

/// Receives the mouse wheel (and a trackpad's two-finger swipe) over this element.
class PointerScrollHandler {
public:
    virtual ~PointerScrollHandler() = default;
    virtual void OnScroll(const PointerEvent& event) = 0;
};

/// Receives pointer movement while the pointer that went down on this element is held.
class PointerDragHandler {
public:
    virtual ~PointerDragHandler() = default;
    virtual void OnDrag(const PointerEvent& event) = 0;
};

}  // namespace tells
