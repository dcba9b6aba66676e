#pragma once
// The base of every animated interface element: something that can be sent in (shown) and out
// (hidden) and says how long that takes, so that screens can add the times up to sequence
// their steps. The base only plays the element's in and out sounds; TweenTransition and
// AnimTransition do the moving.

#include <string>

#include "engine/Component.h"

namespace tells {

class Transition : public Component {
public:
    /// The element is in (shown) or on its way in. Set per instance as the starting state;
    /// the concrete kinds keep it up to date.
    bool isIn = false;
    /// Sound keys played when the element goes in / out (empty: none).
    std::string inSound;
    std::string outSound;
    float inSoundDelay = 0;
    float outSoundDelay = 0;

    /// Starts the in-movement; answers the seconds until the element is in. The base plays
    /// `inSound` after `inSoundDelay` and answers 0.
    virtual float In();
    /// Starts the out-movement; answers the seconds until the element is out.
    virtual float Out();
    /// Stops a movement in progress where it is.
    virtual void Stop() {}
    virtual float GetInTime() const { return 0; }
    virtual float GetOutTime() const { return 0; }

    /// In() and Out() without a result, for binding to buttons and events.
    void InAction() { In(); }
    void OutAction() { Out(); }
};

}  // namespace tells
