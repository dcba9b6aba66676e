/*
 * Advances a value or a 2D point one step along a critically damped spring. Both overloads take
 * the same path: limit the distance to the goal, move along the spring's solution for deltaTime,
 * then stop at the goal if the step went past it. The only state between calls is the caller's
 * velocity, which each moving step rewrites.
 */
#include "engine/motion/SmoothDamp.h"

#include <algorithm>
#include <cmath>

namespace tells {
namespace {

// Keeps omega finite, and keeps an infinite maxSpeed times smoothTime from becoming NaN.
constexpr float kMinSmoothTime = 0.0001f;

// exp(-x) by its Padé-like polynomial, which stays stable for large steps.
float Decay(float x) {
    // For x of 0 or more the result stays within 0..1, so a long step can't flip or enlarge the
    // distance. At x = 2 it gives 1 / 6.8 = 0.147, against 0.135 for the true exponential.
    return 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
}

float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

}  // namespace

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                 float deltaTime) {
    if (!(deltaTime > 0)) return current;
    smoothTime = std::max(kMinSmoothTime, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float decay = Decay(omega * deltaTime);

    // Limit how far the spring may pull in one go, which caps the speed.
    const float goal = target;
    const float maxChange = maxSpeed * smoothTime;
    const float change = std::clamp(current - target, -maxChange, maxChange);
    target = current - change;

    // Must be computed before velocity changes. From 0 to 10 at rest, with smoothTime 0.2 and a
    // step of 0.1: omega 10, decay 0.368, temp -10, so velocity becomes 36.8 and next 10 - 20 *
    // 0.368 = 2.63.
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float next = target + (change + temp) * decay;

    // Never pass the goal: land on it and stop.
    if ((goal - current > 0) == (next > goal)) {
        next = goal;
        velocity = 0;
    }
    return next;
}

Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float maxSpeed,
                float deltaTime) {
    if (!(deltaTime > 0)) return current;
    smoothTime = std::max(kMinSmoothTime, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float decay = Decay(omega * deltaTime);

    const Vec2 goal = target;
    Vec2 change = current - target;
    const float maxChange = maxSpeed * smoothTime;
    const float length = change.Length();
    // Scales the whole vector so the direction stays: (30, 40) with a limit of 10 becomes (6, 8).
    // Limiting each axis alone would bend the path.
    if (length > maxChange) change = change * (maxChange / length);
    target = current - change;

    const Vec2 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vec2 next = target + (change + temp) * decay;

    // Positive once next lies beyond the goal, seen along the line from current. From (0, 0) to
    // (10, 0), a next of (11, 3) gives 10 and lands; (9, 3) gives -10 and goes on.
    if (Dot(goal - current, next - goal) > 0) {
        next = goal;
        velocity = {0, 0};
    }
    return next;
}

}  // namespace tells
