/*
 * Gives screens null-tolerant steps on the transitions and buttons they refer to by handle. Each
 * helper looks its handles up at the moment of use and skips a target that is gone, so callers
 * need no checks of their own. The helpers keep no state between calls.
 */
#include "screens/TransitionSteps.h"

#include "core/ContinueButton.h"
#include "engine/Component.h"
#include "engine/Element.h"
#include "engine/input/Button.h"
#include "text/TextSetter.h"
#include "toolkit/TimeTools.h"
#include "toolkit/transitions/Transition.h"

#include <algorithm>

namespace tells::TransitionSteps {

float OutOf(const Handle<Transition>& transition) {
    Transition* t = transition.Get();
    return t ? t->Out() : 0.0f;
}

// All start together, so the longest time counts and not the sum: 0.2, 0.5 and a vanished one give
// 0.5.
float OutAll(const std::vector<Handle<Transition>>& transitions) {
    float longest = 0;
    for (const Handle<Transition>& t : transitions) longest = std::max(longest, OutOf(t));
    return longest;
}

void InAll(const std::vector<Handle<Transition>>& transitions) {
    for (const Handle<Transition>& h : transitions) {
        if (Transition* t = h.Get()) t->In();
    }
}

void InAfter(const Component& owner, const Handle<Transition>& transition, float delay) {
    TimeTools* tools = TimeTools::Instance();
    if (!tools || !transition) return;
    // The owner bounds the wait, and the handle covers the case where the transition goes first
    // while the owner lives on.
    tools->DoAfter(
        owner,
        [transition] {
            if (Transition* t = transition.Get()) t->In();
        },
        delay);
}

TextSetter* ContinueText(const Handle<Element>& button, const Handle<Transition>& prompt) {
    if (Element* e = button.Get()) {
        if (TextSetter* own = e->GetComponentInChildren<TextSetter>(true)) return own;
    }
    Transition* p = prompt.Get();
    return p ? p->GetElement().GetComponentInChildren<TextSetter>(true) : nullptr;
}

// The control is reset before its transition comes in. The three handles are independent, so a
// missing one doesn't stop the others.
void BringBackContinue(const Handle<Element>& button, const Handle<Transition>& buttonIn,
                       const Handle<Transition>& prompt) {
    if (Element* e = button.Get()) {
        if (ContinueButton* control = e->GetComponent<ContinueButton>()) control->Reset();
    }
    if (Transition* t = buttonIn.Get()) t->In();
    if (Transition* t = prompt.Get()) t->In();
}

void SetOwnButtonInteractable(const Element& screen, const Handle<Element>& button,
                              bool interactable) {
    Element* element = button.Get();
    if (element && element->IsDescendantOf(screen)) {
        if (Button* b = element->GetComponent<Button>()) b->interactable = interactable;
    }
}

}  // namespace tells::TransitionSteps
