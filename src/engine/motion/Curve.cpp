/*
 * Stores keys sorted by time and reads values between them. The constructor and AddKey keep two
 * rules that Evaluate relies on: the keys are finite and in order, and slopes_ has one entry per
 * key. Both therefore end with Prepare, which must run after any change to keys_.
 */
#include "engine/motion/Curve.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace tells {

Curve::Curve(std::vector<Key> keys) : keys_(std::move(keys)) {
    // NaN must go before the sort, whose comparison would give no consistent order with it.
    const auto broken = std::erase_if(
        keys_, [](const Key& k) { return !std::isfinite(k.time) || !std::isfinite(k.value); });
    if (broken > 0) Log::Warning("Curve: dropped {} key(s) that are not numbers", broken);
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
    Prepare();
}

Curve Curve::Constant(float value) {
    return Curve({Key{0, value}});
}

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
    return Curve({Key{startTime, startValue, Interpolation::Linear},
                  Key{endTime, endValue, Interpolation::Linear}});
}

Curve Curve::EaseInOut(float startTime, float startValue, float endTime, float endValue) {
    // Two smooth keys have zero slopes, which is what makes the ease: from 0 to 1, a quarter of
    // the way gives about 0.16.
    return Curve({Key{startTime, startValue}, Key{endTime, endValue}});
}

void Curve::AddKey(Key key) {
    if (!std::isfinite(key.time) || !std::isfinite(key.value)) {
        Log::Warning("Curve: dropped a key that is not a number");
        return;
    }
    // upper_bound puts the key after those at the same time, the order the constructor's stable
    // sort also gives.
    auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                               [](float t, const Key& k) { return t < k.time; });
    keys_.insert(at, key);
    Prepare();
}

float Curve::StartTime() const {
    return keys_.empty() ? 0 : keys_.front().time;
}
float Curve::EndTime() const {
    return keys_.empty() ? 0 : keys_.back().time;
}

void Curve::Prepare() {
    // Monotone cubic tangents (Fritsch and Carlson): the mean of the neighbouring slopes, zero at
    // a peak or a flat stretch, and limited so that no segment overshoots its keys.
    const std::size_t n = keys_.size();
    slopes_.assign(n, 0.0f);
    if (n < 3) return;
    auto secant = [&](std::size_t i) {
        const float dt = keys_[i + 1].time - keys_[i].time;
        // Keys at the same time form a step; a slope of 0 avoids dividing by zero and leaves the
        // curve flat beside it.
        return dt > 0 ? (keys_[i + 1].value - keys_[i].value) / dt : 0.0f;
    };
    for (std::size_t i = 1; i + 1 < n; ++i) {
        const float before = secant(i - 1);
        const float after = secant(i);
        if (before == 0 || after == 0 || (before > 0) != (after > 0)) continue;
        const float mean = (before + after) / 2;
        // Slopes of 1 and 10 have a mean of 5.5, but the limit is 3 times the smaller, so the key
        // gets 3.
        const float limit = 3 * std::min(std::fabs(before), std::fabs(after));
        slopes_[i] = std::copysign(std::min(std::fabs(mean), limit), mean);
    }
}

float Curve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (std::isnan(time) || time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;

    // The segment [i, i + 1] holding `time`; keys at the same time count from the last of them.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Key& k) { return t < k.time; });
    // The early returns leave time strictly between the first and last key, so both i and i + 1
    // exist and span is above 0.
    const std::size_t i = static_cast<std::size_t>(next - keys_.begin()) - 1;
    const Key& a = keys_[i];
    const Key& b = keys_[i + 1];
    const float span = b.time - a.time;
    const float s = (time - a.time) / span;
    switch (a.interpolation) {
        case Interpolation::Constant:
            return a.value;
        case Interpolation::Linear:
            return a.value + (b.value - a.value) * s;
        case Interpolation::Smooth:
            break;
    }
    // Cubic Hermite between the two keys with their slopes.
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    // Slopes are per unit of time while s runs from 0 to 1, hence the factor span.
    return h00 * a.value + h10 * span * slopes_[i] + h01 * b.value + h11 * span * slopes_[i + 1];
}

}  // namespace tells
