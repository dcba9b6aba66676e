#include "toolkit/TimeTools.h"

namespace tells {

Routine TimeTools::DelayedAction(Action action, float delay) {
    co_await WaitSeconds{delay};
    if (action) action();
}

RoutineHandle TimeTools::DoAfter(Action action, float delay) {
    return StartRoutine(DelayedAction(std::move(action), delay));
}

RoutineHandle TimeTools::DoAfter(const Component& owner, Action action, float delay) {
    Interface* ui = GetInterface();
    if (!ui) return {};
    // The scheduler drops the routine once the owner's life ends; it also stops with TimeTools.
    return ui->Routines().Start(DelayedAction(std::move(action), delay), owner.Life().Watch(),
                                this);
}

}  // namespace tells
