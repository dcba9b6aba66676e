/*
 * Attaches ready-configured transitions to elements and returns each one, so the caller can adjust
 * or list it. Slides and rises share one set of timings and easing and differ only in their
 * positions. Fades and flashes run a small state machine that drives opacity from the "IsIn" flag.
 * Cascade works afterwards on transitions already made, spacing out their entry delays.
 */
#include "assembly/TransitionPresets.h"

#include "engine/Element.h"
#include "engine/draw/CanvasGroup.h"
#include "engine/motion/Animator.h"
#include "engine/motion/AnimatorController.h"
#include "engine/motion/Curve.h"

#include <memory>

namespace tells::TransitionPresets {
namespace {

TweenTransition& AddMoving(Element& element, float inDelay) {
    TweenTransition& t = element.AddComponent<TweenTransition>();
    t.moveToStart = true;
    t.inTime = Motion::kInTime;
    t.outTime = Motion::kOutTime;
    t.inDelay = inDelay;
    t.bounceIn = true;
    t.overshoot = Motion::kInSettle;
    t.easeOut = true;
    return t;
}

}  // namespace

TweenTransition& AddSlide(Element& element, TweenTransition::SlideType from,
                          TweenTransition::SlideType to, float inDelay) {
    TweenTransition& t = AddMoving(element, inDelay);
    t.slideIn = from;
    t.slideOut = to;
    t.slidePadding = Motion::kSlidePadding;
    return t;
}

TweenTransition& AddRise(Element& element, float distance, float inDelay) {
    TweenTransition& t = AddMoving(element, inDelay);
    t.relative = true;
    // With a distance of 40 the element starts 40 below its place, moves up 40, and leaves
    // downwards. A negative distance mirrors this, so titles drop in from above.
    t.startPosition = {0, -distance};
    t.inPosition = {0, distance};  // from the start position back to where it was laid out
    t.outPosition = {0, -distance};
    return t;
}

namespace {

/// An element shown by opacity alone: hidden, `in` played when "IsIn" turns on (it may end at
/// any opacity and stays there), `out` played when it turns off.
AnimTransition& AddOpacityMachine(Element& element, const char* name, Curve in, float inTime,
                                  Curve out, float outTime) {
    // Must be read before `in` is moved into its state below. It is the opacity the Shown state
    // holds: the full value for a fade, 0 for a flash.
    const float rest = in.Evaluate(inTime);
    auto machine = std::make_shared<AnimatorController>(name);
    machine->AddBool("IsIn");
    machine->AddState("Hidden", 0).OpacityTrack(Curve::Constant(0));
    machine->AddState("In", inTime).OpacityTrack(std::move(in));
    machine->AddState("Shown", 0).OpacityTrack(Curve::Constant(rest));
    machine->AddState("Out", outTime).OpacityTrack(std::move(out));
    machine->AddTransition("Hidden", "In").When("IsIn");
    machine->AddTransition("In", "Out").When("IsIn", false);
    machine->AddTransition("In", "Shown").AtExitTime(1);
    machine->AddTransition("Shown", "Out").When("IsIn", false);
    machine->AddTransition("Out", "In").When("IsIn");
    machine->AddTransition("Out", "Hidden").AtExitTime(1);
    // Matches the Hidden state, so the element starts out invisible.
    element.AddComponent<CanvasGroup>().alpha = 0;
    element.AddComponent<Animator>(std::move(machine));
    return element.AddComponent<AnimTransition>();
}

}  // namespace

AnimTransition& AddFade(Element& element, float opacity, float inTime, float outTime) {
    return AddOpacityMachine(element, "Fade", Curve{{0, 0}, {inTime, opacity}}, inTime,
                             Curve{{0, opacity}, {outTime, 0}}, outTime);
}

AnimTransition& AddFlash(Element& element, float peak, float time) {
    // A quick rise, so the eye sees a burst rather than a fade.
    const float top = time * 0.12f;
    // A time of 0.5 peaks at 0.06 and is back to 0 at 0.5. Since the curve ends at 0, Shown is
    // invisible and Out needs no length.
    return AddOpacityMachine(element, "Flash", Curve{{0, 0}, {top, peak}, {time, 0}}, time,
                             Curve::Constant(0), 0);
}

// Replaces any delay set earlier. A null row is skipped but keeps its slot: with step 0.1 and
// first delay 0.2, the third row waits 0.4 even if the second is null.
void Cascade(const std::vector<TweenTransition*>& rows, float step, float firstDelay) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i]) rows[i]->inDelay = firstDelay + static_cast<float>(i) * step;
    }
}

}  // namespace tells::TransitionPresets
