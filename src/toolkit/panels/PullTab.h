#pragma once
// A pull-down tab: a sheet (`target`) that opens downwards from its laid-out position by its
// own height plus `padding`, pulled by the finger on the tab or toggled by a tap, with a
// backdrop (`closer`) that fades in under the sheet and closes it when tapped.
//
// While the pointer is down the sheet follows the pointer's vertical movement in screen pixels,
// one to one; afterwards it glides to its open or closed position with a critically damped
// spring. OnOpened and OnClosed are raised on the frame the sheet arrives at an end.
//
// The game does not place it: the menu opens from its tab through SlidePanel. Kept with its tests;
// mend it only once a template uses it.

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Pointer.h"

namespace tells {

class Button;
class Element;
class Image;

class PullTab : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    // --- settings ---
    /// The tab's sheet, moved along its vertical axis.
    Handle<Element> target;
    /// Extra distance beyond the sheet's height that the sheet moves to open.
    float padding = 0;
    float smoothTime = 0.1f;
    /// The backdrop that closes the tab, or none.
    Handle<Button> closer;
    float maxCloserAlpha = 0.5f;
    /// Within this distance of its goal the sheet jumps to it.
    float snapThreshold = 5;
    /// A press released within this time counts as a tap.
    float clickTime = 0.5f;

    // --- state ---
    float velocity = 0;
    /// The backdrop's image, looked up at start-up.
    Handle<Image> closerImage;
    float closedPosition = 0;
    float openPosition = 0;
    bool isOpen = false;
    bool pointerDown = false;
    /// Pointer y (screen pixels, y up) when the pointer went down.
    float grabPosition = 0;
    /// The sheet's anchored y when the pointer went down.
    float startPosition = 0;
    double pointerDownTime = 0;

    Event<> OnClosed;
    Event<> OnOpened;

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;
    void Open();
    void Close();
    /// Takes the closed position from where the sheet is and the open one below it.
    void CalculatePositions();

protected:
    void Start() override;
    void Update() override;

private:
    /// Pointer y in screen pixels, y up from the bottom.
    float PointerY() const;
    float ScreenY(const PointerEvent& event) const;
    double Now() const;
    /// Lets the backdrop catch touches and puts it directly under the sheet.
    void OpenCloser();
};

}  // namespace tells
