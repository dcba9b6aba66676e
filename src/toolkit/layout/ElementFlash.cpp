#include "toolkit/layout/ElementFlash.h"

#include "engine/Element.h"
#include "engine/Interface.h"
#include "toolkit/TimeTools.h"

namespace tells {

void ElementFlash::Start() {
    Target();
}

Element* ElementFlash::Target() {
    if (!target) target = GetElement().GetHandle();
    return target.Get();
}

double ElementFlash::Now() const {
    Interface* ui = GetInterface();
    return ui ? ui->GetClock().Time() : 0.0;
}

void ElementFlash::Update() {
    if (!testFlash) return;
    testFlash = false;
    Flash(1, 10, true);
}

void ElementFlash::Flash(float newDuration, float frequency, bool newEndOn) {
    duration = newDuration;
    endOn = newEndOn;
    period = 1.0f / frequency;
    startTime = Now();
    // Two blinks at once would cancel each other's toggles out: the new one takes over.
    nextToggle.Stop();
    ToggleFlash();
}

void ElementFlash::ToggleFlash() {
    Element* blinking = Target();
    if (!blinking) return;
    blinking->SetActive(!blinking->ActiveSelf());
    if (Now() - startTime < duration || blinking->ActiveSelf() != endOn) {
        TimeTools* tools = TimeTools::Instance();
        if (!tools) return;
        // Owned by this component: the toggle never runs once it is gone, even when the
        // blinking element is its own and inactive in between.
        nextToggle = tools->DoAfter(
            *this, [this] { ToggleFlash(); }, period);
    }
}

}  // namespace tells
