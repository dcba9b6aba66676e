/*
 * Keeps frame requests as flags and one earliest wake time, and combines them with the scheduler's
 * next wake into a wait in seconds. BeginFrame consumes the requests, so it runs after the clock
 * advances and before updates ask for more.
 */
#include "engine/FrameDemand.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/Clock.h"
#include "engine/Routine.h"

namespace tells {

FrameDemand::FrameDemand(const Clock& clock, const RoutineScheduler& routines)
    : clock_(clock), routines_(routines) {}

void FrameDemand::RequestFrame() {
    frame_ = true;
    lastActivity_ = clock_.UnscaledTime();
}

void FrameDemand::RequestAmbientFrame() {
    ambient_ = true;
}

void FrameDemand::RequestFrameAt(double unscaledTime) {
    if (!std::isnan(unscaledTime)) wakeAt_ = std::min(wakeAt_, unscaledTime);
}

void FrameDemand::Invalidate() {
    frame_ = true;
}

void FrameDemand::RequestRedraw() {
    redraw_ = true;
    frame_ = true;
}

bool FrameDemand::TakeRedraw() {
    return std::exchange(redraw_, false);
}

double FrameDemand::SecondsSinceActivity() const {
    return clock_.UnscaledTime() - lastActivity_;
}

double FrameDemand::SecondsToNextFrame() const {
    return settle_ ? 0 : SecondsToNeededFrame();
}

double FrameDemand::SecondsToNeededFrame() const {
    if (frame_) return 0;
    if (ambient_ && SecondsSinceActivity() < ambientSeconds) return 0;
    const RoutineScheduler::Wake wake = routines_.NextWake();
    if (wake.nextFrame) return 0;
    // Stays infinite when no wake is set. A routine due in 3 scaled seconds at time scale 0.5 is 6
    // real seconds away.
    double seconds = wakeAt_ - clock_.UnscaledTime();
    // Timed waits count scaled time; a stopped clock never reaches them.
    if (wake.due < kNever && clock_.TimeScale() > 0)
        seconds = std::min(seconds, (wake.due - clock_.Time()) / clock_.TimeScale());
    // A moment already past gives a negative difference, which counts as due now.
    return std::max(seconds, 0.0);
}

void FrameDemand::BeginFrame() {
    // A routine stepping every frame is as much activity as a tween.
    if (routines_.NextWake().nextFrame) lastActivity_ = clock_.UnscaledTime();
    // Read before the flags are cleared, and without settle_ itself: a settling frame would
    // otherwise keep asking for another.
    settle_ = SecondsToNeededFrame() <= 0;
    frame_ = false;
    ambient_ = false;
    if (clock_.UnscaledTime() >= wakeAt_) wakeAt_ = kNever;
}

}  // namespace tells
