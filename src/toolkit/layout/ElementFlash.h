#pragma once
// Makes an element blink: Flash(duration, frequency, endOn) toggles the target (its own element
// unless set) `frequency` times a second for `duration` seconds, then, if needed, once more so
// that it ends in the state `endOn`. The toggles are delayed actions tied to this component, so
// a blink stops by itself when the component goes; a new Flash replaces a running blink.
//
// The game does not place it: no template builds one. Kept with its tests; mend it only once a
// template uses it.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace tells {

class Element;

class ElementFlash : public Component {
public:
    /// The element that blinks; its own element when not set.
    Handle<Element> target;
    /// Seconds between two toggles.
    float period = 0.1f;
    /// Seconds since start when the blink began.
    double startTime = 0;
    /// Seconds of blinking.
    float duration = 0;
    /// Whether the element ends visible.
    bool endOn = true;
    /// A development switch: starts a one-second blink at ten toggles a second.
    bool testFlash = false;

    void Flash(float duration, float frequency, bool endOn);
    /// One step of the blink: switches the target and schedules the next step while needed.
    void ToggleFlash();

protected:
    void Start() override;
    void Update() override;

private:
    Element* Target();
    double Now() const;

    RoutineHandle nextToggle;
};

}  // namespace tells
