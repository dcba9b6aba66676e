#pragma once
// One list of menu entries: the transitions on its element and its active children, brought in
// or sent out together (`quick`) or one after another, `cascadeTime` apart. Starting a movement
// drops the steps still pending of the one before, so a list sent out at once never has an
// entry come back in from an earlier cascade.

#include <vector>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace tells {

class Transition;

class MenuList : public Component {
public:
    /// Seconds between two entries of a cascade.
    float cascadeTime = 0.05f;
    /// Replaced, when the list is created, by every transition on its element and its active
    /// children, in hierarchy order.
    std::vector<Handle<Transition>> transitions;

    /// Brings the entries in; answers the seconds until the last one has arrived.
    float In(bool quick);
    /// Sends the entries out; answers the seconds until the last one is out.
    float Out(bool quick);

protected:
    void Awake() override;

private:
    float Move(bool in, bool quick);

    std::vector<RoutineHandle> pendingSteps;
};

}  // namespace tells
