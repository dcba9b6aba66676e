/*
 * Wraps each listener in checks that silence it once it is cleared or its owner is gone, then
 * subscribes it to a shared event. RemoveAllListeners retires the current flag and event together
 * and starts new ones.
 */
#include "engine/input/ClickEvent.h"

#include <algorithm>

#include "engine/Component.h"

namespace tells {

ClickEvent::Listener ClickEvent::InThisGeneration(Listener listener) const {
    return [generation = generation_, listener = std::move(listener)] {
        if (*generation) listener();
    };
}

Subscription ClickEvent::AddListener(Listener listener) {
    return event_->Subscribe(InThisGeneration(std::move(listener)));
}

void ClickEvent::AddListener(const Component& owner, Listener listener) {
    DropListenersOfGoneOwners();
    std::weak_ptr<const void> alive = owner.Life().Watch();
    Subscription subscription =
        event_->Subscribe(InThisGeneration([alive, listener = std::move(listener)] {
            if (!alive.expired()) listener();
        }));
    kept_.push_back({std::move(alive), std::move(subscription)});
}

void ClickEvent::RemoveAllListeners() {
    *generation_ = false;
    // Needs a new object: setting the old flag back to true would revive cleared listeners still
    // waiting in a running raise.
    generation_ = std::make_shared<bool>(true);
    kept_.clear();
    // A fresh event: subscriptions still held elsewhere end with the old one and do nothing.
    event_ = std::make_shared<Event<>>();
}

void ClickEvent::Invoke() {
    DropListenersOfGoneOwners();
    // The local reference keeps the event alive if a listener clears the listeners and so replaces
    // `event_` during the raise.
    const std::shared_ptr<Event<>> raising = event_;
    raising->Raise();
}

std::size_t ClickEvent::ListenerCount() const {
    const auto gone = std::count_if(kept_.begin(), kept_.end(),
                                    [](const Kept& k) { return k.ownerAlive.expired(); });
    // Subtracts subscriptions whose owner is gone but which no call has dropped yet.
    return event_->ListenerCount() - static_cast<std::size_t>(gone);
}

void ClickEvent::DropListenersOfGoneOwners() {
    std::erase_if(kept_, [](const Kept& k) { return k.ownerAlive.expired(); });
}

}  // namespace tells
