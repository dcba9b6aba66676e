/*
 * Runs the component hooks, routines and deferred destruction of a frame over one element tree.
 * Each hook pass walks a snapshot of handles, so a hook may change the tree without breaking the
 * loop. Destruction is queued by QueueDestroy and carried out in EndFrame.
 */
#include "engine/Interface.h"

#include <exception>

#include "engine/Log.h"

namespace tells {
namespace {
// A failing hook is logged and the pass goes on with the next component. Exceptions not derived
// from std::exception still propagate.
template <class F>
void Guarded(const char* hook, Component& c, F&& f) {
    try {
        f();
    } catch (const std::exception& ex) {
        Log::Error("{} of a component on '{}' failed: {}", hook, c.GetElement().Name(), ex.what());
    }
}
}  // namespace

Interface::Interface(Clock& clock, AppContext* context)
    : clock_(clock),
      context_(context),
      routines_(clock),
      frames_(clock, routines_),
      root_(std::make_unique<Element>("Interface")) {
    root_->interface_ = this;
}

Interface::~Interface() {
    TearDown();
    root_.reset();
}

void Interface::TearDown() {
    // Set before the hooks run, so a hook that calls TearDown again returns at once.
    if (tearingDown_) return;
    tearingDown_ = true;
    root_->RunDestroyHooks();
}

void Interface::Step(float unscaledDelta) {
    BeginFrame(unscaledDelta);
    RunUpdate();
    RunRoutines();
    RunLateUpdate();
    EndFrame();
}

void Interface::BeginFrame(float unscaledDelta) {
    clock_.Advance(unscaledDelta);
    frames_.BeginFrame();
}

std::vector<Handle<Component>> Interface::SnapshotComponents() const {
    std::vector<Handle<Component>> out;
    for (Component* c : root_->GetComponentsInChildren<Component>(false))
        out.push_back(c->GetHandle());
    return out;
}

void Interface::RunUpdate() {
    auto snapshot = SnapshotComponents();
    for (auto& h : snapshot) {
        Component* c = h.Get();
        if (c && !c->started_ && c->IsActiveAndEnabled()) {
            c->started_ = true;
            Guarded("Start", *c, [&] { c->Start(); });
        }
    }
    // A second pass, so the Starts of this snapshot come before its first Update. The handle and
    // state are checked again because an earlier hook may have destroyed or disabled the
    // component.
    for (auto& h : snapshot) {
        Component* c = h.Get();
        if (c && c->started_ && c->IsActiveAndEnabled())
            Guarded("Update", *c, [&] { c->Update(); });
    }
}

void Interface::RunRoutines() {
    routines_.Tick();
}

void Interface::RunLateUpdate() {
    for (auto& h : SnapshotComponents()) {
        Component* c = h.Get();
        if (c && c->started_ && c->IsActiveAndEnabled())
            Guarded("LateUpdate", *c, [&] { c->LateUpdate(); });
    }
}

void Interface::EndFrame() {
    // Destroy hooks may destroy more elements; keep going until nothing is pending.
    while (!pendingDestroy_.empty()) {
        // Moved out because a hook may append to pendingDestroy_, which would invalidate the
        // iteration.
        auto batch = std::move(pendingDestroy_);
        pendingDestroy_.clear();
        for (auto& h : batch) {
            if (Element* e = h.Get()) e->DestroyNow();
        }
    }
}

bool Interface::QueueDestroy(Element& element) {
    if (&element == root_.get()) {
        Log::Error("The interface root cannot be destroyed");
        return false;
    }
    pendingDestroy_.push_back(element.GetHandle());
    frames_.Invalidate();  // freed at the end of the frame under way, or of the next one
    return true;
}

}  // namespace tells
