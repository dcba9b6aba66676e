#pragma once
// Frames on demand: what a frame loop asks before it runs a frame, so that a screen at rest
// costs nothing. A frame is needed when something moves (a component animating asks for the
// next frame, input arrived, a routine waits for the next frame or polls), when the tree
// changed (new components start on the next frame), or when a timed moment comes (a routine's
// or a delayed action's wait ends, a caret blinks). Otherwise the loop skips frames, lets the
// time pass with Interface::Idle and may sleep until input or SecondsToNextFrame().
//
// Every frame that was needed is followed by one more, so that a change made late in a frame
// (a routine opening a panel after the panel's own update) is taken up by the next one.
//
// Ambient motion (the background's slow drift) asks for frames too, but gets them only while
// other activity is recent (`ambientSeconds`): after that the screen comes to rest, and the
// drift goes on where it stopped with the next activity.

#include <limits>

namespace tells {

class Clock;
class RoutineScheduler;

class FrameDemand {
public:
    FrameDemand(const Clock& clock, const RoutineScheduler& routines);

    /// Something moves or changed: the next frame must run. Call it from Update while a
    /// component animates; input calls it when it arrives.
    void RequestFrame();
    /// Motion only for looks: the next frame runs if other activity is recent.
    void RequestAmbientFrame();
    /// A frame must run once unscaled time reaches `unscaledTime` (seconds on the clock).
    void RequestFrameAt(double unscaledTime);
    /// The element tree changed: the next frame runs (to start new components and draw the
    /// change), without counting as activity.
    void Invalidate();
    /// The picture must be presented again even where nothing changed (the window was exposed
    /// or resized); implies a frame.
    void RequestRedraw();

    /// Real seconds until a frame must run: 0 when one is needed now, the time to the next
    /// timed moment otherwise, infinity when nothing waits at all.
    double SecondsToNextFrame() const;
    bool NeedsFrame() const { return SecondsToNextFrame() <= 0; }
    /// True once after RequestRedraw.
    bool TakeRedraw();
    /// Unscaled seconds since something last asked for a frame (not counting ambient motion).
    double SecondsSinceActivity() const;

    /// The start of a frame (after the clock moved on): the requests made before it are
    /// served by it.
    void BeginFrame();

    /// How long ambient motion goes on after the last activity, in real seconds.
    double ambientSeconds = 2.0;

private:
    static constexpr double kNever = std::numeric_limits<double>::infinity();

    /// SecondsToNextFrame without the frame that follows a needed one.
    double SecondsToNeededFrame() const;

    const Clock& clock_;
    const RoutineScheduler& routines_;
    bool frame_ = true;  // the first frame always runs
    bool ambient_ = false;
    bool redraw_ = false;
    bool settle_ = false;
    double wakeAt_ = kNever;
    double lastActivity_ = 0;
};

}  // namespace tells
