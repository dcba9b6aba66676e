#pragma once
// Easing curves: functions from a progress t in 0..1 to an eased progress, 0 at t = 0 and 1 at
// t = 1, that may leave 0..1 in between (elastic and back curves overshoot on purpose).
//
// `Easing::` holds the raw curves; `Ease` is a curve chosen as a value (with its parameters, or
// a designer's keyframed Curve) that tweens and transitions carry around.

#include <memory>

namespace tells {

class Curve;

namespace Easing {

/// The overshoot of the standard back curves (about 10 % beyond the ends).
inline constexpr float kBackOvershoot = 1.70158f;
/// The period of the standard elastic curve, as a fraction of the whole movement.
inline constexpr float kElasticPeriod = 0.3f;

float Linear(float t);
float InQuad(float t);
float OutQuad(float t);
float InOutQuad(float t);
float InCubic(float t);
float OutCubic(float t);
float InOutCubic(float t);
/// A spring settling on 1: 1 - 2^(-10 t) * (1 - a + a * cos(2 pi t / period)).
/// The amplitude a scales the wobble: 0 is a plain exponential ease-out with no overshoot,
/// 1 the classic elastic curve (about 37 % past the goal at its peak), above 1 a wilder
/// one. The curve starts at 0 for every amplitude, so a gentle settle never jumps.
float OutElastic(float t, float amplitude = 1, float period = kElasticPeriod);
/// Pulls back below 0 before it goes (about -10 % with the standard overshoot).
float InBack(float t, float overshoot = kBackOvershoot);
/// Runs past 1 and comes back (about +10 % with the standard overshoot).
float OutBack(float t, float overshoot = kBackOvershoot);

}  // namespace Easing

/// An easing curve as a value: which curve, and its parameters.
class Ease {
public:
    enum class Type {
        Linear,
        InQuad,
        OutQuad,
        InOutQuad,
        InCubic,
        OutCubic,
        InOutCubic,
        OutElastic,
        InBack,
        OutBack,
        Custom
    };

    /// Linear.
    Ease() = default;
    /// The curve of a movement that asks for no particular one: starts and stops gently.
    static Ease Default() { return Ease(Type::InOutQuad); }
    static Ease Linear() { return Ease(Type::Linear); }
    static Ease InQuad() { return Ease(Type::InQuad); }
    static Ease OutQuad() { return Ease(Type::OutQuad); }
    static Ease InOutQuad() { return Ease(Type::InOutQuad); }
    static Ease InCubic() { return Ease(Type::InCubic); }
    static Ease OutCubic() { return Ease(Type::OutCubic); }
    static Ease InOutCubic() { return Ease(Type::InOutCubic); }
    static Ease OutElastic(float amplitude = 1, float period = Easing::kElasticPeriod);
    static Ease InBack(float overshoot = Easing::kBackOvershoot);
    static Ease OutBack(float overshoot = Easing::kBackOvershoot);
    /// A keyframed curve, read over t in 0..1. A null curve eases linearly.
    static Ease FromCurve(std::shared_ptr<const Curve> curve);

    /// The eased progress at `t`; t is clamped into 0..1 first.
    float Evaluate(float t) const;
    float operator()(float t) const { return Evaluate(t); }

    Type GetType() const { return type_; }
    float Amplitude() const { return amplitude_; }
    float Period() const { return period_; }
    float Overshoot() const { return overshoot_; }

private:
    explicit Ease(Type type) : type_(type) {}

    Type type_ = Type::Linear;
    float amplitude_ = 1;
    float period_ = Easing::kElasticPeriod;
    float overshoot_ = Easing::kBackOvershoot;
    std::shared_ptr<const Curve> curve_;
};

}  // namespace tells
