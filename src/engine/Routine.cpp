/*
 * Runs coroutine routines step by step. Start and Tick both hand an entry to Advance, which
 * resumes the innermost routine of its chain and records when the next wait ends. Ready checks
 * that record on later ticks, and NextWake reads it to tell when a frame is next needed. Stopping
 * only sets a flag in the shared state; the root frame is destroyed when the outermost Tick
 * sweeps, or with the scheduler.
 */
#include "engine/Routine.h"

#include <algorithm>
#include <exception>
#include <limits>

#include "engine/Clock.h"
#include "engine/Log.h"

namespace tells {

// The exception ends only the routine that threw: it then counts as done, so a parent awaiting it
// resumes as after a normal end.
void Routine::promise_type::unhandled_exception() {
    try {
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error("Routine stopped by an exception: {}", e.what());
    } catch (...) {
        Log::Error("Routine stopped by an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

void RoutineHandle::Stop() {
    if (auto s = state_.lock()) s->stopped = true;
}

bool RoutineHandle::Running() const {
    auto s = state_.lock();
    return s && !s->stopped && !s->finished;
}

// A stopped routine is neither running nor finished until the sweep in Tick drops its state; from
// then on, as for an empty handle, the answer is true.
bool RoutineHandle::Finished() const {
    auto s = state_.lock();
    return !s || s->finished;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : entries_) {
        if (e->root) e->root.destroy();
    }
}

RoutineHandle RoutineScheduler::Start(Routine routine, std::weak_ptr<const void> owner,
                                      const void* ownerKey) {
    auto entry = std::make_unique<Entry>();
    entry->root = routine.Release();
    // Read before the move empties `owner`. It later tells a routine started without an owner from
    // one whose owner has died, since both weak pointers read as expired.
    entry->hasOwner = !owner.expired();
    entry->owner = std::move(owner);
    entry->ownerKey = ownerKey;
    entry->state = std::make_shared<RoutineState>();
    entry->order = nextOrder_++;
    RoutineHandle handle(entry->state);
    // The entry sits on the heap, so this reference survives entries_ growing when the routine
    // starts others during Advance.
    Entry& ref = *entry;
    entries_.push_back(std::move(entry));
    if (ref.root) Advance(ref);
    return handle;
}

// An awaited child that has not started is left out, so that Advance sees its parent and starts
// the child.
Routine::CoHandle RoutineScheduler::Deepest(Routine::CoHandle h) {
    while (h.promise().kind == Routine::WaitKind::Child && h.promise().child &&
           h.promise().childStarted) {
        h = h.promise().child;
    }
    return h;
}

void RoutineScheduler::Advance(Entry& entry) {
    // Resume the innermost routine; start children as they are awaited and hand control back
    // to the parent when a child ends, all within this one step.
    Routine::CoHandle h = Deepest(entry.root);
    h.resume();
    for (;;) {
        // The routine may have been stopped while it ran; its frame is left for the sweep in Tick.
        if (entry.state->stopped) return;
        h = Deepest(entry.root);
        auto& p = h.promise();
        if (h.done()) {
            if (h == entry.root) {
                entry.state->finished = true;
                return;
            }
            // Find the parent of h, detach and destroy the finished child, resume the parent.
            Routine::CoHandle parent = entry.root;
            while (parent.promise().child != h) parent = parent.promise().child;
            parent.promise().child.destroy();
            // Cleared before the parent runs: its promise would otherwise destroy the child a
            // second time.
            parent.promise().child = nullptr;
            parent.promise().kind = Routine::WaitKind::None;
            parent.resume();
            continue;
        }
        if (p.kind == Routine::WaitKind::Child && p.child && !p.childStarted) {
            p.childStarted = true;
            p.child.resume();
            continue;
        }
        if (p.kind == Routine::WaitKind::Child && !p.child) {
            // Awaited an empty routine: nothing to wait for.
            p.kind = Routine::WaitKind::None;
            h.resume();
            continue;
        }
        entry.afterFrame = clock_.FrameCount();
        // A wait without a length is due at once, which sets its place in Tick's order: at time
        // 10.0, NextFrame gets 10.0 and WaitSeconds{0.5f} gets 10.5.
        entry.due = clock_.Time() + (p.kind == Routine::WaitKind::Seconds ? p.seconds : 0.0);
        return;
    }
}

bool RoutineScheduler::Ready(const Entry& entry) const {
    if (clock_.FrameCount() <= entry.afterFrame) return false;
    auto h = Deepest(entry.root);
    const auto& p = h.promise();
    switch (p.kind) {
        case Routine::WaitKind::Seconds:
            return clock_.Time() >= entry.due - 1e-6;
        case Routine::WaitKind::Until:
            return !p.until || p.until();
        default:
            return true;
    }
}

void RoutineScheduler::Tick() {
    ++ticking_;
    std::vector<Entry*> ready;
    for (auto& e : entries_) {
        if (e->state->stopped || e->state->finished) continue;
        if (e->hasOwner && e->owner.expired()) {
            e->state->stopped = true;
            continue;
        }
        if (Ready(*e)) ready.push_back(e.get());
    }
    // A wait due at 10.2 goes before one due at 10.4 even if its routine started later; equal
    // times fall back to start order.
    std::stable_sort(ready.begin(), ready.end(), [](const Entry* a, const Entry* b) {
        if (a->due != b->due) return a->due < b->due;
        return a->order < b->order;
    });
    for (Entry* e : ready) {
        // An earlier routine of this tick may have stopped this one or ended its owner.
        if (e->state->stopped || e->state->finished) continue;
        if (e->hasOwner && e->owner.expired()) {
            e->state->stopped = true;
            continue;
        }
        Advance(*e);
    }
    --ticking_;
    // A routine may itself call Tick; erasing in the inner call would leave dangling pointers in
    // the outer call's ready list.
    if (ticking_ == 0) {
        std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) {
            if (!(e->state->stopped || e->state->finished)) return false;
            if (e->root) e->root.destroy();
            return true;
        });
    }
}

void RoutineScheduler::StopOwnedBy(const void* ownerKey) {
    // Entries without a key hold null, so a null key would stop all of them.
    if (!ownerKey) return;
    for (auto& e : entries_) {
        if (e->ownerKey == ownerKey) e->state->stopped = true;
    }
}

std::size_t RoutineScheduler::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(),
                      [](const auto& e) { return !e->state->stopped && !e->state->finished; }));
}

RoutineScheduler::Wake RoutineScheduler::NextWake() const {
    Wake wake{false, std::numeric_limits<double>::infinity()};
    for (const auto& e : entries_) {
        if (e->state->stopped || e->state->finished || !e->root) continue;
        if (e->hasOwner && e->owner.expired()) continue;
        if (Deepest(e->root).promise().kind != Routine::WaitKind::Seconds) {
            wake.nextFrame = true;
            return wake;
        }
        wake.due = std::min(wake.due, e->due);
    }
    return wake;
}

}  // namespace tells
