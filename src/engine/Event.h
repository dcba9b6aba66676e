#pragma once
// Multicast notifications with RAII subscriptions.
//
// Listeners run synchronously in the order they subscribed. A raise calls the listeners that
// were subscribed when it began, skipping any whose subscription ended meanwhile, so a listener
// destroyed during a raise is never called. An event destroyed while subscriptions still exist
// is safe: those subscriptions simply end with nothing to do.

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tells {

/// Ends a subscription when destroyed (or when Cancel is called). Move-only.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept : cancel_(std::exchange(other.cancel_, nullptr)) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Cancel();
            cancel_ = std::exchange(other.cancel_, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Cancel(); }

    void Cancel() {
        if (cancel_) std::exchange(cancel_, nullptr)();
    }
    bool Active() const { return cancel_ != nullptr; }

private:
    std::function<void()> cancel_;
};

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() : slots_(std::make_shared<SlotList>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    ~Event() {
        for (auto& slot : *slots_) slot->alive = false;
    }

    [[nodiscard]] Subscription Subscribe(Listener listener) {
        auto slot = std::make_shared<Slot>(Slot{std::move(listener), true});
        slots_->push_back(slot);
        std::weak_ptr<SlotList> list = slots_;
        std::weak_ptr<Slot> weakSlot = slot;
        return Subscription([list, weakSlot] {
            auto s = weakSlot.lock();
            if (!s) return;
            s->alive = false;
            if (auto l = list.lock()) {
                std::erase(*l, s);
            }
        });
    }

    void Raise(Args... args) const {
        if (slots_->empty()) return;
        // Snapshot first: listeners may subscribe or unsubscribe while we call them.
        const SlotList snapshot = *slots_;
        for (const auto& slot : snapshot) {
            if (slot->alive) slot->fn(args...);
        }
    }

    std::size_t ListenerCount() const { return slots_->size(); }

private:
    struct Slot {
        Listener fn;
        bool alive;
    };
    using SlotList = std::vector<std::shared_ptr<Slot>>;
    std::shared_ptr<SlotList> slots_;
};

}  // namespace tells
