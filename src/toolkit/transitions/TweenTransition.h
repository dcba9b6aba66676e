#pragma once
// An element that comes in and goes out by moving its rectangle: it slides in from a side of
// the screen and out to a side, or moves between set positions (absolute, or offsets from where
// it was laid out), with optional delays, speeds instead of durations, an elastic settle on the
// way in and a back-eased start on the way out. It can hide itself while it is out.
//
// The element sets itself up when it comes alive (Init): it remembers where it was laid out,
// moves to its start or off-screen position when asked to, and hides when it starts out. All
// positions are anchored positions in canvas units; a sliding element's anchor is expected at
// the horizontal centre of its canvas.
//
// `isIn` changes when a movement starts, not when it is asked for: while an in-movement waits
// for its delay the element still counts as out. A movement waiting for its delay is under
// way: asking for it again keeps the first wait (and answers 0), asking for the other way
// calls it off (and answers 0), so a screen that sends an element out right after a delayed
// in keeps it out. Every movement cancels the one before it.

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Vec2.h"
#include "engine/motion/TweenHandle.h"
#include "toolkit/transitions/Transition.h"

namespace tells {

class Canvas;
struct RectTransform;

class TweenTransition : public Transition {
public:
    enum class SlideType { None = 0, Left = 1, Right = 2 };

    // --- settings ---
    /// The side the element slides in from; None: it moves to its in position instead.
    SlideType slideIn = SlideType::None;
    /// The side it slides out to; None: it moves to its out position instead.
    SlideType slideOut = SlideType::None;
    /// Extra distance beyond the screen edge for the off-screen positions.
    float slidePadding = 20;
    /// State: the horizontal position a sliding element comes in to (where it was laid out).
    float slideInPosition = 0;
    /// State: the off-screen horizontal position a sliding element goes out to.
    float slideOutPosition = 0;
    /// Where the element is put when it comes alive, with `moveToStart` (an offset when
    /// `relative`).
    Vec2 startPosition;
    /// Where it goes out to (an offset from its in position when `relative`).
    Vec2 outPosition;
    /// Where it comes in to (an offset when `relative`).
    Vec2 inPosition;
    bool relative = false;
    /// Put the element at its start (or off-screen) position when it comes alive.
    bool moveToStart = false;
    /// Hide the element while it is out.
    bool disableWhileOut = false;
    /// Seconds of the in / out movement, or speeds in canvas units per second with
    /// `speedBased`.
    float inTime = 0;
    float outTime = 0;
    float inDelay = 0;
    float outDelay = 0;
    bool speedBased = false;
    /// The in-movement settles with an ease-out elastic curve of amplitude `overshoot`.
    bool bounceIn = false;
    /// The out-movement starts with an ease-in back curve.
    bool easeOut = false;
    float overshoot = 1;
    /// Width used for the off-screen positions instead of the element's own, when above 0.
    float overrideWitdh = 0;

    // --- state ---
    /// The pending delayed start of a movement, and which way it goes.
    RoutineHandle delayRoutine;
    enum class Pending { None, In, Out };
    Pending pending = Pending::None;
    Vec2 relativeOutPosition;
    Vec2 relativeInPosition;
    /// A development toggle: when set, the element is sent the other way on the next frame.
    bool toggleState = false;
    /// The movement in progress.
    TweenHandle tweener;
    /// The element's own rectangle (it lives with the element); null before Init.
    RectTransform* rectTransform = nullptr;
    /// The nearest canvas above the element, for its scale factor.
    Handle<Canvas> canvas;

    /// Sets the element up; runs when it comes alive, and again when a screen has moved the
    /// element or changed its slide sides.
    void Init();
    float In() override;
    float Out() override;
    /// Cancels the movement in progress where it is; its completion never runs.
    void Stop() override;
    float GetInTime() const override { return inTime; }
    float GetOutTime() const override { return outTime; }
    /// The expected seconds of the in-movement: `inTime`, or with `speedBased` the distance
    /// from here to the in target over the speed.
    float InTime() const;
    float OutTime() const;
    /// Puts the element at its in position at once and marks it in (no sound, no movement).
    void ForceIn();
    /// The horizontal anchored position just beyond the given side of the screen.
    float GetOffscreenPosision(SlideType side) const;

protected:
    void Awake() override { Init(); }
    void Update() override;

private:
    void StartIn();
    void StartOut();
    Vec2 InTarget() const;
    Vec2 OutTarget() const;
    float ExpectedTime(float setting, Vec2 target) const;
    void SetShown(bool shown);
};

}  // namespace tells
