/*
 * Turns a back-key press into a click on the button found on its own element, so the button's
 * ordinary listeners do the closing.
 */
#include "toolkit/panels/AndroidCloseButton.h"

#include "engine/Element.h"
#include "engine/Log.h"
#include "engine/input/Button.h"

namespace tells {

void AndroidCloseButton::Awake() {
    if (Button* found = GetElement().GetComponent<Button>()) {
        button = found->GetHandle<Button>();
    } else {
        Log::Warning("AndroidCloseButton on {} has no button", GetElement().Path());
    }
}

void AndroidCloseButton::Close() {
    Button* target = button.Get();
    // A handle that does not resolve, or a button that is inactive or not interactable, makes the
    // press do nothing.
    if (!target || !target->interactable || !target->IsActiveAndEnabled()) return;
    target->onClick.Invoke();
}

}  // namespace tells
