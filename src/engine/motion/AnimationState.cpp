/*
 * Fills in a state through setters that return the state itself, so calls can be chained. Setting
 * a scale, offset, rotation or opacity track again replaces it, while FloatTrack and Event add
 * another entry.
 */
#include "engine/motion/AnimationState.h"

#include <algorithm>
#include <utility>

namespace tells {

AnimationState& AnimationState::Loop(bool looping) {
    loop = looping;
    return *this;
}

AnimationState& AnimationState::ScaleTrack(Curve x, Curve y) {
    scale = Vec2Track{std::move(x), std::move(y)};
    return *this;
}

AnimationState& AnimationState::ScaleTrack(Curve uniform) {
    // Copied before the move, as each axis owns its curve.
    Curve copy = uniform;
    return ScaleTrack(std::move(uniform), std::move(copy));
}

AnimationState& AnimationState::OffsetTrack(Curve x, Curve y) {
    offset = Vec2Track{std::move(x), std::move(y)};
    return *this;
}

AnimationState& AnimationState::RotationTrack(Curve degrees) {
    rotation = std::move(degrees);
    return *this;
}

AnimationState& AnimationState::OpacityTrack(Curve alpha) {
    opacity = std::move(alpha);
    return *this;
}

AnimationState& AnimationState::FloatTrack(std::string floatName, Curve curve) {
    floats.push_back({std::move(floatName), std::move(curve)});
    return *this;
}

AnimationState& AnimationState::Event(float time, std::string eventName) {
    // Finds the first later event: adding 0.1 to 0.1 and 0.3 inserts between them.
    auto at = std::upper_bound(events.begin(), events.end(), time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events.insert(at, AnimationEvent{time, std::move(eventName)});
    return *this;
}

bool AnimationState::HasTracks() const {
    // Events alone do not count, and a track counts once set, whatever its curve holds.
    return scale || offset || rotation || opacity || !floats.empty();
}

}  // namespace tells
