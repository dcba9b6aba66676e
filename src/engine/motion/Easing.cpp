/*
 * Turns progress t into eased progress, through bare formulas or through Ease, a value that stores
 * a type with its parameters. The Ease factories fill in just the parameters their type uses and
 * leave the others at their defaults. Evaluate limits t first and then picks the formula; the
 * polynomials themselves accept any t unchecked.
 */
#include "engine/motion/Easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/motion/Curve.h"

namespace tells {

namespace Easing {

float Linear(float t) {
    return t;
}
float InQuad(float t) {
    return t * t;
}
float OutQuad(float t) {
    return t * (2 - t);
}
// The halves meet at t = 0.5 with the value 0.5: 2 * 0.25 on the left, 1 - 2 * 0.25 on the right.
float InOutQuad(float t) {
    return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
}
float InCubic(float t) {
    return t * t * t;
}
float OutCubic(float t) {
    const float u = 1 - t;
    return 1 - u * u * u;
}
float InOutCubic(float t) {
    if (t < 0.5f) return 4 * t * t * t;
    const float u = 1 - t;
    return 1 - 4 * u * u * u;
}

float OutElastic(float t, float amplitude, float period) {
    // The ends are exact: the decay never quite reaches zero, and a tween must land on its goal.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    // The negated test also catches NaN; a period of 0 would divide by zero below.
    if (!(period > 0)) period = kElasticPeriod;
    amplitude = std::max(amplitude, 0.0f);
    // Amplitude 1, period 0.3, t = 0.15: the cosine is -1 and the decay 2^-1.5 = 0.354, giving
    // 1.354. With amplitude 0.5 the bracket is 0 there, so the result just touches 1.
    const float wave = std::cos(2 * std::numbers::pi_v<float> * t / period);
    return 1 - std::exp2(-10 * t) * (1 - amplitude + amplitude * wave);
}

float InBack(float t, float overshoot) {
    // Negative until t passes overshoot / (overshoot + 1), about 0.63 for the standard value; t =
    // 0.5 gives about -0.088.
    return t * t * ((overshoot + 1) * t - overshoot);
}

// InBack mirrored: the same as 1 - InBack(1 - t, overshoot).
float OutBack(float t, float overshoot) {
    const float u = t - 1;
    return 1 + u * u * ((overshoot + 1) * u + overshoot);
}

}  // namespace Easing

Ease Ease::OutElastic(float amplitude, float period) {
    Ease e(Type::OutElastic);
    e.amplitude_ = amplitude;
    e.period_ = period;
    return e;
}

Ease Ease::InBack(float overshoot) {
    Ease e(Type::InBack);
    e.overshoot_ = overshoot;
    return e;
}

Ease Ease::OutBack(float overshoot) {
    Ease e(Type::OutBack);
    e.overshoot_ = overshoot;
    return e;
}

Ease Ease::FromCurve(std::shared_ptr<const Curve> curve) {
    if (!curve) return Ease::Linear();
    Ease e(Type::Custom);
    e.curve_ = std::move(curve);
    return e;
}

float Ease::Evaluate(float t) const {
    // NaN (a zero-length tween divided by zero) counts as the end.
    t = std::isnan(t) ? 1.0f : std::clamp(t, 0.0f, 1.0f);
    switch (type_) {
        case Type::Linear:
            return Easing::Linear(t);
        case Type::InQuad:
            return Easing::InQuad(t);
        case Type::OutQuad:
            return Easing::OutQuad(t);
        case Type::InOutQuad:
            return Easing::InOutQuad(t);
        case Type::InCubic:
            return Easing::InCubic(t);
        case Type::OutCubic:
            return Easing::OutCubic(t);
        case Type::InOutCubic:
            return Easing::InOutCubic(t);
        case Type::OutElastic:
            return Easing::OutElastic(t, amplitude_, period_);
        case Type::InBack:
            return Easing::InBack(t, overshoot_);
        case Type::OutBack:
            return Easing::OutBack(t, overshoot_);
        case Type::Custom:
            // FromCurve stores no null curve, but an Ease that was moved from stays Custom with an
            // empty pointer.
            return curve_ ? curve_->Evaluate(t) : t;
    }
    return t;
}

}  // namespace tells
