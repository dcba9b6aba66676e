#pragma once
// The live element tree and the frame that runs it.
//
// A frame, in order: the clock advances; input is delivered (by the platform, between
// BeginFrame and RunUpdate); components Start, then Update; routines whose waits ended resume;
// components LateUpdate; destroyed elements are freed. Step() runs the whole frame.
//
// Frames run on demand: Frames() answers whether anything needs the next frame and when the
// next timed moment comes; a loop that skips frames lets their time pass with Idle().

#include <memory>
#include <vector>

#include "engine/Clock.h"
#include "engine/Element.h"
#include "engine/FrameDemand.h"
#include "engine/Routine.h"

namespace tells {

class AppContext;

class Interface {
public:
    explicit Interface(Clock& clock, AppContext* context = nullptr);
    Interface(const Interface&) = delete;
    Interface& operator=(const Interface&) = delete;
    /// Destroys the whole tree, running every destruction hook.
    ~Interface();
    /// Runs every destruction hook while the interface is still whole (the destructor does it
    /// too when nobody did).
    void TearDown();

    Element& Root() { return *root_; }
    Clock& GetClock() { return clock_; }
    RoutineScheduler& Routines() { return routines_; }
    FrameDemand& Frames() { return frames_; }
    const FrameDemand& Frames() const { return frames_; }
    AppContext* Context() const { return context_; }

    /// One whole frame of `unscaledDelta` real seconds.
    void Step(float unscaledDelta);
    void BeginFrame(float unscaledDelta);
    void RunUpdate();
    void RunRoutines();
    void RunLateUpdate();
    void EndFrame();
    /// `unscaledSeconds` of real time passed without a frame, because none was needed.
    void Idle(double unscaledSeconds) { clock_.Skip(unscaledSeconds); }

    /// Live components of type T in tree order (inactive elements too when asked).
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> all = root_->GetComponentsInChildren<T>(includeInactive);
        std::erase_if(all, [](T* t) {
            return static_cast<Component*>(t)->GetElement().IsDestroyingInHierarchy();
        });
        return all;
    }
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        auto all = FindObjectsOfType<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }

    /// Queues `element` for destruction at the end of the frame; false for the root.
    bool QueueDestroy(Element& element);
    bool TearingDown() const { return tearingDown_; }

private:
    std::vector<Handle<Component>> SnapshotComponents() const;

    Clock& clock_;
    AppContext* context_;
    RoutineScheduler routines_;
    FrameDemand frames_;
    std::vector<Handle<Element>> pendingDestroy_;
    bool tearingDown_ = false;
    std::unique_ptr<Element> root_;
};

}  // namespace tells
