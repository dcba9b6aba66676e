#pragma once
// The menu host: shows one list of entries at a time and swaps lists, sending the current one
// out and, `swapDelay` after it is out, the new one in. At most one swap is pending: a second
// swap before the first list came in cancels it, so that list never comes in. A quick swap
// brings the new list in at once.

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "toolkit/panels/MenuControl.h"

namespace tells {

class MenuList;

class Menu : public Component, public MenuControl {
public:
    /// The list shown; the first one is set when the interface is assembled.
    Handle<MenuList> currentMenuList;
    /// Seconds between the old list being out and the new list coming in.
    float swapDelay = 0.1f;
    /// The pending delayed action that brings the new list in.
    RoutineHandle swapRoutine;

    void OpenMenuList(MenuList& menuList) { OpenMenuList(menuList, false); }
    void OpenMenuList(MenuList& menuList, bool quick) override;
};

}  // namespace tells
