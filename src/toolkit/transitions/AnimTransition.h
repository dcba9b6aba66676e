#pragma once
// An element that comes in and goes out by its animation state machine: In() and Out() set the
// machine's boolean "IsIn" and answer the length of the state it then plays.
//
// The game does not place it: every transition of the templates is a TweenTransition. Kept with its
// tests; mend it only once a template uses it.

#include "engine/Handle.h"
#include "toolkit/transitions/Transition.h"

namespace tells {

class Animator;

class AnimTransition : public Transition {
public:
    /// The state machine on the same element, found when the element comes alive.
    Handle<Animator> anim;

    float In() override;
    float Out() override;

protected:
    void Awake() override;

private:
    float Send(bool in);
};

}  // namespace tells
