#pragma once
// The side menu: a panel that slides in from an edge of the screen and follows the finger.
//
// A grab (pointer down on its handle) makes the panel follow the pointer along its axis; the
// release decides: a release within `clickTime` is a tap and toggles the panel, a slower one is
// a drag and opens the panel when the finger moved the opening way. Between grabs the panel
// glides to its open or closed position with a critically damped spring and raises
// OnPositionChanged with its open share (0 closed, 1 open) on every frame it moves.
//
// Positions are anchored positions along the axis (y for Up/Down, x otherwise) in canvas units;
// the closed position is where the panel was laid out, the open one a panel's extent further
// in the opening direction. While grabbed, Open, Close and SetOpenState do nothing.

#include <cstdint>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Handle.h"
#include "toolkit/panels/MenuPanelControl.h"

namespace tells {

class Canvas;
struct RectTransform;

class SlidePanel : public Component, public MenuPanelControl {
public:
    enum class Direction : std::int32_t { Up = 0, Right = 1, Left = 2, Down = 3 };

    // --- settings ---
    /// When above 0, the panel's extent along its axis as a share of the screen.
    float size = 0;
    /// The way the panel moves to open.
    Direction openDirection = Direction::Down;
    /// Smoothing time of the movement, seconds.
    float openTime = 0.1f;
    /// A grab released within this time counts as a tap.
    float clickTime = 0.5f;
    /// Within this distance of its goal the panel jumps to it (canvas units).
    float snapDistance = 0.5f;

    // --- state ---
    float velocity = 0;
    float closedPosition = 0;
    float openPosition = 0;
    Handle<Canvas> canvas;
    /// Its own rectangle (it lives with the element); null before start-up.
    RectTransform* rectTransform = nullptr;
    bool isOpen = false;
    bool isGrabbed = false;
    float grabOffset = 0;
    float grabPosition = 0;
    double grabTime = 0;

    /// The open share, 0 closed to 1 open, whenever the panel moved.
    Event<float> OnPositionChanged;
    Event<> OnOpened;
    Event<> OnClosed;

    bool IsVertical() const {
        return openDirection == Direction::Up || openDirection == Direction::Down;
    }
    bool IsPositive() const { return static_cast<std::int32_t>(openDirection) < 2; }
    bool IsOpen() const override { return isOpen; }

    /// The panel starts to follow the pointer.
    void GrabPanel();
    /// The panel stops following and opens or closes (a tap toggles; a drag follows the finger).
    void ReleasePanel();
    /// Opens or closes, raising OnOpened / OnClosed only on a change.
    void SetOpenState(bool state);
    /// Opens or closes, raising the event even when nothing changes.
    void Open() override;
    void Close() override;

    /// The pointer's position along the axis in canvas units (screen pixels, y up, divided by
    /// the canvas' scale factor).
    float PointerPosition() const;
    /// The panel's anchored position along its axis.
    float Position() const;

protected:
    void Start() override;
    void Update() override;

private:
    float ScaleFactor() const;
    void SetPosition(float position);
};

}  // namespace tells
