/*
 * Swaps two faces by activating one element and deactivating the other; a handle that resolves to
 * nothing is skipped.
 */
#include "toolkit/layout/SelectableButton.h"

#include "engine/Element.h"

namespace tells {

void SelectableButton::SetSelected(bool isSelected) {
    if (Element* face = selected.Get()) face->SetActive(isSelected);
    if (Element* face = unselected.Get()) face->SetActive(!isSelected);
}

}  // namespace tells
