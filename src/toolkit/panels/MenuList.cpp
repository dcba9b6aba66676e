/*
 * Collects the transitions under its element once, then moves them all through Move, which In and
 * Out share. A quick move starts every transition at once; otherwise each start is scheduled as a
 * delayed step. Either way the caller gets the duration of the whole movement, which it can use to
 * time what follows.
 */
#include "toolkit/panels/MenuList.h"

#include <algorithm>

#include "engine/Element.h"
#include "toolkit/TimeTools.h"
#include "toolkit/transitions/Transition.h"

namespace tells {

void MenuList::Awake() {
    transitions.clear();
    for (Transition* t : GetElement().GetComponentsInChildren<Transition>()) {
        transitions.push_back(t->GetHandle<Transition>());
    }
}

float MenuList::In(bool quick) {
    return Move(true, quick);
}

float MenuList::Out(bool quick) {
    return Move(false, quick);
}

float MenuList::Move(bool in, bool quick) {
    // Must come before the quick branch too, or steps of an earlier cascade would still fire after
    // a quick move.
    for (RoutineHandle& step : pendingSteps) step.Stop();
    pendingSteps.clear();

    float longest = 0;
    if (quick) {
        for (const Handle<Transition>& entry : transitions) {
            if (Transition* t = entry.Get()) longest = std::max(longest, in ? t->In() : t->Out());
        }
        return longest;
    }

    TimeTools* tools = TimeTools::Instance();
    for (std::size_t k = 0; k < transitions.size(); ++k) {
        Transition* t = transitions[k].Get();
        if (!t) continue;
        // The delay comes from the index, so an entry that no longer resolves leaves its gap in
        // the cascade.
        const float delay = static_cast<float>(k) * cascadeTime;
        // The largest sum counts, as an early slow entry can finish last: at 0.05 apart, a first
        // entry taking 0.4 outlasts a third taking 0.2 (0.1 + 0.2 = 0.3).
        longest = std::max(longest, delay + (in ? t->GetInTime() : t->GetOutTime()));
        if (!tools) continue;
        pendingSteps.push_back(tools->DoAfter(
            *this,
            [entry = transitions[k], in] {
                Transition* moved = entry.Get();
                if (!moved) return;
                if (in) {
                    moved->In();
                } else {
                    moved->Out();
                }
            },
            delay));
    }
    return longest;
}

}  // namespace tells
