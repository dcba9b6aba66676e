/*
 * Swaps lists by sending the current one out and scheduling the next one's entry for after the
 * time that Out reports.
 */
#include "toolkit/panels/Menu.h"

#include "engine/Element.h"
#include "engine/Log.h"
#include "toolkit/TimeTools.h"
#include "toolkit/panels/MenuList.h"

namespace tells {

void Menu::OpenMenuList(MenuList& menuList, bool quick) {
    MenuList* current = currentMenuList.Get();
    if (current == &menuList) return;
    if (!current) {
        Log::Error("Menu {} has no current list to swap from", GetElement().Path());
        return;
    }
    swapRoutine.Stop();

    const float outTime = current->Out(quick);
    // Recorded before the new list has come in, so asking for it again during the wait does
    // nothing, and asking for a third list sends this one out.
    currentMenuList = menuList.GetHandle<MenuList>();
    if (quick) {
        menuList.In(true);
        swapRoutine = RoutineHandle();
        return;
    }
    TimeTools* tools = TimeTools::Instance();
    if (!tools) return;
    // If Out answers 0.3 seconds, the default delay brings the new list in after 0.4.
    swapRoutine = tools->DoAfterEnumerator(
        *this,
        [list = currentMenuList] {
            if (MenuList* next = list.Get()) next->In(false);
        },
        outTime + swapDelay);
}

}  // namespace tells
