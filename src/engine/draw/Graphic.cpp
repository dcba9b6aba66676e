/*
 * Tests a graphic's own flags, then walks up the hierarchy for groups that block it.
 */
#include "engine/draw/Graphic.h"

#include "engine/Element.h"
#include "engine/draw/CanvasGroup.h"

namespace tells {

bool Graphic::CatchesPointer() const {
    if (!raycastTarget || !IsActiveAndEnabled()) return false;
    // Starts at its own element, whose groups count too.
    for (const Element* e = &GetElement(); e; e = e->Parent()) {
        for (const CanvasGroup* group : e->GetComponents<CanvasGroup>()) {
            if (group->Enabled() && !group->blocksRaycasts) return false;
        }
    }
    return true;
}

}  // namespace tells
