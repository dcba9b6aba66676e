#pragma once
// Critically damped smoothing: one step of a spring that pulls a value towards a goal, reaching
// it in about `smoothTime` without overshooting. The caller keeps `velocity` between frames.
//
//     position = SmoothDamp(position, goal, velocity, 0.1f, kNoSpeedLimit, clock.DeltaTime());
//
// Exact for any frame rate up to the usual polynomial approximation of the exponential, so a
// panel settles the same way at 30 and at 120 frames a second.

#include <limits>

#include "engine/Vec2.h"

namespace tells {

inline constexpr float kNoSpeedLimit = std::numeric_limits<float>::infinity();

/// The next value. `smoothTime` is floored at 0.0001 s; `maxSpeed` caps the speed (units per
/// second); with `deltaTime` of 0 or less nothing moves and `velocity` is kept.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime);
Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float maxSpeed,
                float deltaTime);

}  // namespace tells
