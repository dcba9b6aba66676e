#pragma once
// Routines: steps of game logic that wait between frames, written as C++ coroutines.
//
//     Routine Countdown() {
//         co_await WaitSeconds{0.5f};   // scaled game time
//         co_await NextFrame{};
//         co_await OtherRoutine();      // runs the inner routine to its end first
//     }
//
// A routine runs synchronously from its start until its first wait. It is owned by the
// scheduler and tied to an owner's life: when the owner is gone the routine never resumes.
// A wait of any length always lasts at least until a later frame.

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tells {

class Clock;

struct WaitSeconds {
    float seconds;
};
struct NextFrame {};
struct WaitUntil {
    std::function<bool()> done;
};

class Routine {
public:
    enum class WaitKind { None, Seconds, Frame, Until, Child };

    struct promise_type {
        WaitKind kind = WaitKind::None;
        float seconds = 0;
        std::function<bool()> until;
        std::coroutine_handle<promise_type> child;
        bool childStarted = false;

        ~promise_type() {
            if (child) child.destroy();
        }
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::suspend_always await_transform(WaitSeconds w) {
            kind = WaitKind::Seconds;
            seconds = w.seconds;
            return {};
        }
        std::suspend_always await_transform(NextFrame) {
            kind = WaitKind::Frame;
            return {};
        }
        std::suspend_always await_transform(WaitUntil w) {
            kind = WaitKind::Until;
            until = std::move(w.done);
            return {};
        }
        std::suspend_always await_transform(Routine inner) {
            kind = WaitKind::Child;
            child = inner.Release();
            childStarted = false;
            return {};
        }
    };
    using CoHandle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    CoHandle Release() { return std::exchange(handle_, nullptr); }

private:
    explicit Routine(CoHandle h) : handle_(h) {}
    CoHandle handle_;
};

struct RoutineState {
    bool stopped = false;
    bool finished = false;
};

/// Lets the starter of a routine stop it or ask whether it is still running.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}
    /// Stops the routine: it never resumes again. Safe on a finished or empty handle.
    void Stop();
    bool Running() const;
    bool Finished() const;

private:
    std::weak_ptr<RoutineState> state_;
};

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock) : clock_(clock) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    /// Starts `routine` now (it runs until its first wait). With an owner, the routine is
    /// dropped as soon as the owner's life ends.
    RoutineHandle Start(Routine routine, std::weak_ptr<const void> owner = {},
                        const void* ownerKey = nullptr);
    /// Resumes every routine whose wait has ended, in the order in which the waits ended.
    void Tick();
    /// Stops every routine started with this owner key.
    void StopOwnedBy(const void* ownerKey);
    std::size_t RunningCount() const;

    /// When the running routines next need a frame: at the next one (a routine waits for a
    /// frame or polls a condition), at a moment of scaled game time (the earliest timed wait),
    /// or never (`due` infinite, nothing waits).
    struct Wake {
        bool nextFrame = false;
        double due = 0;
    };
    Wake NextWake() const;

private:
    struct Entry {
        Routine::CoHandle root;
        std::weak_ptr<const void> owner;
        bool hasOwner = false;
        const void* ownerKey = nullptr;
        std::shared_ptr<RoutineState> state;
        double due = 0;
        std::int64_t afterFrame = 0;
        std::uint64_t order = 0;
    };
    void Advance(Entry& entry);
    bool Ready(const Entry& entry) const;
    static Routine::CoHandle Deepest(Routine::CoHandle h);

    const Clock& clock_;
    std::vector<std::unique_ptr<Entry>> entries_;
    std::uint64_t nextOrder_ = 0;
    int ticking_ = 0;
};

}  // namespace tells
