#pragma once
// A piece of behaviour attached to an element.
//
// Lifecycle, in the order the hooks run:
//   Awake      once, when the component is first live and active in the interface
//              (after the template that built it has set its fields);
//   OnEnable   each time it becomes active and enabled;
//   Start      once, on the first frame it is active, before its first Update;
//   Update     every frame while active and enabled; LateUpdate after every Update;
//   OnDisable  each time it stops being active or enabled;
//   OnDestroy  once, when its element is destroyed (at the end of the frame).
// Subscriptions kept with Listen() and routines started with StartRoutine() end with the
// component, by themselves.

#include <string>
#include <utility>
#include <vector>

#include "engine/Event.h"
#include "engine/Handle.h"
#include "engine/Routine.h"

namespace tells {

class Element;
class Interface;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    Element& GetElement() const { return *element_; }
    /// The interface the component lives in, or nullptr while it is not part of one.
    Interface* GetInterface() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool HasStarted() const { return started_; }

    template <class T = Component>
    Handle<T> GetHandle() {
        return Handle<T>(static_cast<T*>(this), life_);
    }
    const LifeToken& Life() const { return life_; }

    /// Starts a routine that lives no longer than this component (and stops when its element
    /// becomes inactive, like any routine of a component).
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    /// Subscribes to `event` for as long as this component lives.
    template <class E, class F>
    void Listen(E& event, F&& listener) {
        subscriptions_.push_back(event.Subscribe(std::forward<F>(listener)));
    }
    void Keep(Subscription subscription) { subscriptions_.push_back(std::move(subscription)); }
    /// Asks for the next frame: call it from Update while this component moves, so that a
    /// loop that skips frames on a still screen keeps running them (see FrameDemand).
    void RequestFrame();

private:
    friend class Element;
    friend class Interface;

    Element* element_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool onEnableCalled_ = false;
    bool started_ = false;
    bool destroyed_ = false;
    std::vector<Subscription> subscriptions_;
    LifeToken life_;
};

}  // namespace tells
