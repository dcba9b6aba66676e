#pragma once
// Paces the window's frame loop at the clock's target frame rate without busy-waiting. When
// presenting already waits for a display refresh at about the target rate, it leaves the
// timing to the display and only sleeps if a present returned early (a hidden window); on a
// faster display, or without vsync, it sleeps to each frame's deadline.

#include <chrono>

namespace tells {

class FramePacer {
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    /// Real seconds since the previous call (one frame at 60 fps for the first call).
    float NextDelta();
    /// Sleeps as needed before the next frame. `displayRate` is the refresh rate presenting
    /// waits for (0 when it does not wait).
    void WaitForNextFrame(int targetFps, int displayRate);
    /// The loop rested (the time is accounted for already): the next delta and deadline count
    /// from now.
    void Resume();

private:
    TimePoint frameStart_{};
    TimePoint deadline_{};
    bool started_ = false;
};

}  // namespace tells
