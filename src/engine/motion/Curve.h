#pragma once
// A designer's curve: keyframes (time, value) joined smoothly, in straight lines or in steps,
// like the animation curves of an editor. Speed curves, custom easings and the keyframe tracks
// of animations are curves.
//
// Smooth segments are cubic with automatic tangents that never overshoot: between two keys the
// curve stays between their values, so a 0..1 speed curve never leaves 0..1. The first and last
// keys are flat, so a smooth curve of two keys is an ease-in-out. Before the first key the curve
// holds the first value, after the last key the last value; a curve without keys is 0.

#include <initializer_list>
#include <vector>

namespace tells {

class Curve {
public:
    /// How the segment that starts at a key runs to the next key.
    enum class Interpolation { Smooth, Linear, Constant };

    struct Key {
        float time = 0;
        float value = 0;
        Interpolation interpolation = Interpolation::Smooth;
    };

    Curve() = default;
    Curve(std::initializer_list<Key> keys) : Curve(std::vector<Key>(keys)) {}
    /// Keys are sorted by time (keys at the same time keep their order: a step). Keys with a
    /// time or value that is not a number are dropped with a warning.
    explicit Curve(std::vector<Key> keys);

    static Curve Constant(float value);
    static Curve Linear(float startTime, float startValue, float endTime, float endValue);
    static Curve EaseInOut(float startTime, float startValue, float endTime, float endValue);

    float Evaluate(float time) const;
    float operator()(float time) const { return Evaluate(time); }

    void AddKey(Key key);
    const std::vector<Key>& Keys() const { return keys_; }
    bool Empty() const { return keys_.empty(); }
    /// The time of the first and of the last key (0 without keys).
    float StartTime() const;
    float EndTime() const;

private:
    void Prepare();

    std::vector<Key> keys_;
    /// The slope at each key for smooth segments, worked out once when the keys change.
    std::vector<float> slopes_;
};

}  // namespace tells
