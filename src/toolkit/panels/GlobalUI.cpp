/*
 * Activates the two popup elements at start and switches the blocking element on request; each
 * handle is checked first, so one that does not resolve is skipped.
 */
#include "toolkit/panels/GlobalUI.h"

#include "engine/Element.h"
#include "toolkit/transitions/Transition.h"

namespace tells {

void GlobalUI::Start() {
    if (Transition* popup = reviewPopUp.Get()) popup->GetElement().SetActive(true);
    if (Transition* popup = dunmerrowPopUp.Get()) popup->GetElement().SetActive(true);
}

void GlobalUI::SetInputBlocked(bool isBlocked) {
    if (Element* blocker = inputBlocker.Get()) blocker->SetActive(isBlocked);
}

}  // namespace tells
