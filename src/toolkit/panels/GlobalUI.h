#pragma once
// The global overlay above every screen: an input blocker that swallows touches while it is
// active, and the two popups (the store-review request and the advertisement for Dunmerrow,
// the maker's other game) that ReviewPopup brings in.

#include "engine/Handle.h"
#include "toolkit/Singleton.h"

namespace tells {

class Element;
class Transition;

class GlobalUI : public Singleton<GlobalUI> {
public:
    /// Covers the whole interface and swallows touches while active.
    Handle<Element> inputBlocker;
    Handle<Transition> reviewPopUp;
    Handle<Transition> dunmerrowPopUp;

    /// Activates the blocker when `isBlocked`, deactivates it otherwise.
    void SetInputBlocked(bool isBlocked);

protected:
    /// Activates the popups' elements, so that their transitions can be brought in later.
    void Start() override;
};

}  // namespace tells
