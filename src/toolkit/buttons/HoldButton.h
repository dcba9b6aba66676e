#pragma once
// A press-and-hold control: holding the pointer on it fills a progress value from 0 to 1 over
// `holdTime`, letting go lets it fall back over `decayTime`, and reaching 1 completes the hold.
//
// A short tap still counts: a pointer lifted before the progress reached `ghostHoldTime`
// keeps filling as if held up to that point, is released there, and then falls back, so a tap
// shows a visible half-fill instead of a flicker. A held pointer keeps the progress at 1 after
// completion without completing again; only after the progress has fallen below 1 (by release
// and decay, or by Reset) can the control complete again.
//
// Code listens to the events; the interface assembly binds its listeners to the Event* lists.
//
// The game does not place it: no template builds a hold control. Kept with its tests; mend it only
// once a template uses it.

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Pointer.h"
#include "engine/input/ClickEvent.h"

namespace tells {

class HoldButton : public Component, public PointerDownHandler, public PointerUpHandler {
public:
    /// The space key completes the hold.
    bool allowSpaceShortcut = false;
    /// Seconds of holding that fill the progress from 0 to 1.
    float holdTime = 1;
    /// Seconds in which an untouched progress falls from 1 to 0.
    float decayTime = 0.5f;
    /// The progress below which a lifted pointer still counts as holding: half a hold's worth
    /// of fill, set when the control first becomes active.
    float ghostHoldTime = 0.5f;
    /// A press has begun and has neither completed nor been released.
    bool holdStarted = false;
    /// The pointer is down on the control.
    bool pointerDown = false;
    /// The progress, 0 to 1.
    float holdTimer = 0;

    /// The progress, every frame.
    Event<float> OnHoldUpdate;
    Event<> OnHoldCompleted;
    Event<> OnHoldStarted;
    Event<> OnHoldReleased;
    /// Listeners bound when the interface is assembled: start, release and completion.
    ClickEvent EventOnHoldStarted;
    ClickEvent EventOnHoldReleased;
    ClickEvent OnHold;

    /// The progress reached 1 since the last Reset.
    bool HoldCompleted() const { return holdCompleted_; }
    /// Sets the progress to 0 and clears HoldCompleted (a press in progress goes on).
    void Reset();

    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void Release();

    bool holdCompleted_ = false;
};

}  // namespace tells
