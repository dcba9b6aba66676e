#pragma once
// The caller's side of a running tween: cancel it, or ask whether it still runs. A handle never
// keeps its tween alive; once the tween ends, is cancelled or dies with its element, the handle
// reads as inactive and Cancel() does nothing.

#include <memory>

namespace tells {

struct TweenState;

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<TweenState> state) : state_(std::move(state)) {}

    /// Stops the tween where it is; its completion callback never runs.
    void Cancel();
    /// True while the tween waits for its delay or moves (not after its end or cancellation,
    /// and not once its element is being destroyed).
    bool Active() const;

private:
    std::weak_ptr<TweenState> state_;
};

}  // namespace tells
