#pragma once
// The game's usual movements as TweenTransitions, so that every template moves the same way
// (the timings of Motion.h). Use them while building a template: the settings must be in place
// before the element comes alive.

#include <vector>

#include "assembly/Motion.h"
#include "toolkit/transitions/AnimTransition.h"
#include "toolkit/transitions/TweenTransition.h"

namespace tells {

class Element;

namespace TransitionPresets {

/// Slides in from side `from` (starting off-screen) and out to side `to`.
TweenTransition& AddSlide(Element& element, TweenTransition::SlideType from,
                          TweenTransition::SlideType to, float inDelay = 0);
/// Rises into its laid-out place from `distance` below and sinks back out.
TweenTransition& AddRise(Element& element, float distance = Motion::kRiseDistance,
                         float inDelay = 0);
/// Fades in to `opacity` over `inTime` and out over `outTime` (its CanvasGroup's alpha); the
/// element starts hidden.
AnimTransition& AddFade(Element& element, float opacity, float inTime, float outTime);
/// Flashes once when sent in: up to `peak` at once, back to nothing over `time`.
AnimTransition& AddFlash(Element& element, float peak, float time);
/// Staggers rows coming in: row i waits `firstDelay` + i x `step`.
void Cascade(const std::vector<TweenTransition*>& rows, float step = Motion::kCascadeStep,
             float firstDelay = 0);

}  // namespace TransitionPresets
}  // namespace tells
