#pragma once
// The delayed-action scheduler: every timed step of the game is a DoAfter here.
//
// An action never runs inside the call that schedules it; even with a delay of 0 it runs on a
// later frame. Waits use scaled game time. Give an owner to tie an action to a component: if the
// owner is destroyed first, the action never runs.

#include <functional>

#include "engine/Routine.h"
#include "toolkit/Singleton.h"

namespace tells {

class TimeTools : public Singleton<TimeTools> {
public:
    using Action = std::function<void()>;

    RoutineHandle DoAfter(Action action, float delay);
    RoutineHandle DoAfter(const Component& owner, Action action, float delay);
    /// The same as DoAfter; the handle stops the action before it fires.
    RoutineHandle DoAfterEnumerator(Action action, float delay) {
        return DoAfter(std::move(action), delay);
    }
    RoutineHandle DoAfterEnumerator(const Component& owner, Action action, float delay) {
        return DoAfter(owner, std::move(action), delay);
    }
    /// The routine DoAfter starts: wait `delay`, then run `action` once.
    static Routine DelayedAction(Action action, float delay);
};

}  // namespace tells
