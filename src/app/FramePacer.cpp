#include "app/FramePacer.h"

#include <cstdlib>
#include <thread>

namespace tells {

float FramePacer::NextDelta() {
    const TimePoint now = std::chrono::steady_clock::now();
    if (!started_) {
        started_ = true;
        frameStart_ = now;
        deadline_ = now;
        return 1.0f / 60.0f;
    }
    const float delta = std::chrono::duration<float>(now - frameStart_).count();
    frameStart_ = now;
    return delta;
}

void FramePacer::Resume() {
    frameStart_ = deadline_ = std::chrono::steady_clock::now();
}

void FramePacer::WaitForNextFrame(int targetFps, int displayRate) {
    const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / (targetFps > 0 ? targetFps : 60)));
    const TimePoint now = std::chrono::steady_clock::now();
    const bool vsyncAtTarget =
        displayRate > 0 && std::abs(displayRate - targetFps) * 20 <= targetFps;
    if (vsyncAtTarget) {
        // Sleeping to our own deadline could miss the next refresh and halve the frame rate;
        // sleep only when the present clearly did not wait.
        const TimePoint earliest = frameStart_ + period * 3 / 4;
        if (now < earliest) std::this_thread::sleep_until(earliest);
        deadline_ = std::chrono::steady_clock::now();
        return;
    }
    deadline_ += period;
    if (now > deadline_ + period) deadline_ = now;  // fell behind: do not try to catch up
    if (now < deadline_) std::this_thread::sleep_until(deadline_);
}

}  // namespace tells
