#pragma once
// The click event of a button. Listeners come in two kinds:
//
//   Subscription s = button.onClick.AddListener([&] { ... });   // ends with `s`
//   button.onClick.AddListener(*this, [this] { Continue(); });  // lives while `*this` lives
//
// The second kind is for listeners bound when the interface is assembled or by a screen that
// wires its buttons: the event keeps them, and drops each one by itself once its owner
// component is destroyed, so a click can never reach a freed component. RemoveAllListeners()
// ends both kinds. Component::Listen(button.onClick, ...) works too.

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Event.h"
#include "engine/Handle.h"

namespace tells {

class Component;

class ClickEvent {
public:
    using Listener = std::function<void()>;

    ClickEvent() : event_(std::make_shared<Event<>>()) {}
    ClickEvent(const ClickEvent&) = delete;
    ClickEvent& operator=(const ClickEvent&) = delete;

    /// A listener that stays subscribed as long as the returned subscription.
    [[nodiscard]] Subscription AddListener(Listener listener);
    [[nodiscard]] Subscription Subscribe(Listener listener) {
        return AddListener(std::move(listener));
    }
    /// A listener kept by the event until `owner` is destroyed or RemoveAllListeners() runs.
    void AddListener(const Component& owner, Listener listener);
    /// Ends every listener, of both kinds.
    void RemoveAllListeners();

    /// Calls the listeners in the order they were added, as a tap on the button does.
    void Invoke();
    /// Listeners that can still run.
    std::size_t ListenerCount() const;

private:
    struct Kept {
        std::weak_ptr<const void> ownerAlive;
        Subscription subscription;
    };
    void DropListenersOfGoneOwners();
    /// `listener`, made to do nothing once the listeners are cleared.
    Listener InThisGeneration(Listener listener) const;

    // Shared so that a listener may clear the listeners while the event is being raised; the
    // generation flag stops the rest of that raise.
    std::shared_ptr<Event<>> event_;
    std::shared_ptr<bool> generation_ = std::make_shared<bool>(true);
    std::vector<Kept> kept_;
};

}  // namespace tells
