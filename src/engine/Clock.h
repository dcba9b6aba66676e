#pragma once
// The frame clock: scaled game time, the time scale and the target frame rate.
//
// Nothing reads the wall clock for game logic; the frame loop (or a test) advances the clock by
// a delta, so every delay, tween and routine is stepped deterministically.

#include <cstdint>

namespace tells {

class Clock {
public:
    /// Moves the clock on by one frame of `unscaledDelta` real seconds (capped, so a long stall
    /// such as a debugger break does not jump the game forward by minutes).
    void Advance(float unscaledDelta);
    /// Lets `unscaledSeconds` pass without a frame (the loop skipped frames while nothing
    /// moved): game time moves on, so timed waits end on time, but no frame's delta holds it
    /// and the frame count stays.
    void Skip(double unscaledSeconds);

    float DeltaTime() const { return deltaTime_; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    /// Scaled seconds since the start.
    double Time() const { return time_; }
    double UnscaledTime() const { return unscaledTime_; }
    std::int64_t FrameCount() const { return frameCount_; }

    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

    int TargetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    /// The frame delta the target frame rate asks for (1/60 s at 60 fps).
    float TargetFrameDelta() const {
        return targetFrameRate_ > 0 ? 1.0f / targetFrameRate_ : 1.0f / 60.0f;
    }

    static constexpr float kMaxDelta = 1.0f / 3.0f;

private:
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    double time_ = 0;
    double unscaledTime_ = 0;
    std::int64_t frameCount_ = 0;
    float timeScale_ = 1;
    int targetFrameRate_ = 60;
};

}  // namespace tells
