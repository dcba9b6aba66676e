/*
 * Cancels or queries a tween through a weak pointer to its shared state; cancelling only marks it,
 * and the Tweener removes it later.
 */
#include "engine/motion/TweenHandle.h"

#include "engine/Element.h"
#include "engine/motion/Tweener.h"

namespace tells {

void TweenHandle::Cancel() {
    if (auto tween = state_.lock()) {
        tween->cancelled = true;
        // Also releases what the callback captured.
        tween->settings.done = nullptr;
    }
}

bool TweenHandle::Active() const {
    auto tween = state_.lock();
    if (!tween || tween->finished || tween->cancelled) return false;
    const Element* element = tween->element.Get();
    return element && !element->IsDestroyingInHierarchy();
}

}  // namespace tells
