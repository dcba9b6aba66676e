#pragma once
// Weak handles to objects owned elsewhere (elements, components, routines).
//
// An owner keeps a LifeToken; anything that may outlive the owner keeps a Handle, which answers
// nullptr once the owner is gone. Delayed actions, tweens and listeners hold handles, never raw
// pointers, so a late callback can never touch freed memory.

#include <memory>

namespace tells {

class LifeToken {
public:
    LifeToken() : token_(std::make_shared<char>(0)) {}
    LifeToken(const LifeToken&) = delete;
    LifeToken& operator=(const LifeToken&) = delete;
    ~LifeToken() = default;

    std::weak_ptr<const void> Watch() const { return token_; }
    /// Ends the life early (before the destructor), so handles read as gone from here on.
    void End() { token_.reset(); }
    bool Alive() const { return token_ != nullptr; }

private:
    std::shared_ptr<char> token_;
};

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(T* target, const LifeToken& life) : target_(target), alive_(life.Watch()) {}
    Handle(T* target, std::weak_ptr<const void> alive)
        : target_(target), alive_(std::move(alive)) {}

    /// The target, or nullptr once it has been destroyed (or for an empty handle).
    T* Get() const { return alive_.expired() ? nullptr : target_; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool Expired() const { return Get() == nullptr; }
    void Reset() { *this = Handle(); }

    template <class U>
    Handle<U> StaticCast() const {
        return Handle<U>(static_cast<U*>(target_), alive_);
    }
    template <class U>
    Handle<U> DynamicCast() const {
        return Handle<U>(dynamic_cast<U*>(Get()), alive_);
    }
    const std::weak_ptr<const void>& Token() const { return alive_; }

    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }

private:
    T* target_ = nullptr;
    std::weak_ptr<const void> alive_;
};

}  // namespace tells
