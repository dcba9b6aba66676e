/*
 * Steps scaled and unscaled time together, by capped frames or by frameless skips.
 */
#include "engine/Clock.h"

#include <algorithm>
#include <cmath>

namespace tells {

void Clock::Advance(float unscaledDelta) {
    // A 2 s stall counts as 1/3 s; at scale 2, game time gains 2/3 s.
    unscaledDeltaTime_ = std::clamp(unscaledDelta, 0.0f, kMaxDelta);
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    unscaledTime_ += unscaledDeltaTime_;
    time_ += deltaTime_;
    ++frameCount_;
}

void Clock::Skip(double unscaledSeconds) {
    // The negated test also rejects NaN.
    if (!(unscaledSeconds > 0) || !std::isfinite(unscaledSeconds)) return;
    unscaledTime_ += unscaledSeconds;
    time_ += unscaledSeconds * timeScale_;
}

}  // namespace tells
