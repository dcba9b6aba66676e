/*
 * Turns In and Out into the animator's "IsIn" flag and returns a state length to the caller;
 * `isIn` makes a repeated call in the same direction return 0 and do nothing else.
 */
#include "toolkit/transitions/AnimTransition.h"

#include "engine/Element.h"
#include "engine/Log.h"
#include "engine/motion/Animator.h"

namespace tells {

void AnimTransition::Awake() {
    if (Animator* animator = GetElement().GetComponent<Animator>()) {
        anim = animator->GetHandle<Animator>();
    } else {
        Log::Warning("AnimTransition on '{}' has no Animator to drive", GetElement().Name());
    }
}

float AnimTransition::In() {
    if (isIn) return 0;
    isIn = true;
    Transition::In();
    return Send(true);
}

float AnimTransition::Out() {
    if (!isIn) return 0;
    isIn = false;
    Transition::Out();
    return Send(false);
}

// Sets the flag before reading the length. Without an animator the result is 0, though `isIn` has
// already changed.
float AnimTransition::Send(bool in) {
    Animator* animator = anim.Get();
    if (!animator) return 0;
    animator->SetBool("IsIn", in);
    return animator->CurrentStateLength();
}

}  // namespace tells
