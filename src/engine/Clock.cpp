#include "engine/Clock.h"

#include <algorithm>

namespace tells {

void Clock::Advance(float unscaledDelta) {
    unscaledDeltaTime_ = std::clamp(unscaledDelta, 0.0f, kMaxDelta);
    deltaTime_ = unscaledDeltaTime_ * timeScale_;
    unscaledTime_ += unscaledDeltaTime_;
    time_ += deltaTime_;
    ++frameCount_;
}

}  // namespace tells
