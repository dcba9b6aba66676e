#include "engine/Random.h"

#include <algorithm>

namespace tells {

Random::Random(std::uint64_t seed) : engine_(seed), seed_(seed) {}

void Random::Seed(std::uint64_t seed) {
    seed_ = seed;
    engine_.seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    ++draws_;
    if (!ints_.empty()) {
        int v = ints_.front();
        ints_.pop_front();
        if (maxExclusive <= minInclusive) return minInclusive;
        return std::clamp(v, minInclusive, maxExclusive - 1);
    }
    if (maxExclusive <= minInclusive) return minInclusive;
    // The width in unsigned arithmetic, as the offset back: negative bounds wrap and unwrap.
    const std::uint64_t low = static_cast<std::uint64_t>(static_cast<std::int64_t>(minInclusive));
    const std::uint64_t width =
        static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive - 1)) - low + 1;
    return static_cast<int>(static_cast<std::int64_t>(low + Below(width)));
}

std::uint64_t Random::Below(std::uint64_t range) {
    // Lemire's nearly divisionless method ("Fast Random Integer Generation in an Interval",
    // 2019): the top half of a 128-bit product, redrawn while the low half falls in the
    // biased part. The standard libraries' uniform_int_distribution differ from each other, so
    // a seed would deal another game in the browser (libc++) than on the desktop (libstdc++);
    // this is the draw libstdc++ makes from a 64-bit engine, so seeded desktop games keep
    // theirs.
    __extension__ using Wide = unsigned __int128;
    Wide product = static_cast<Wide>(engine_()) * range;
    auto lowHalf = static_cast<std::uint64_t>(product);
    if (lowHalf < range) {
        const std::uint64_t threshold = (0 - range) % range;
        while (lowHalf < threshold) {
            product = static_cast<Wide>(engine_()) * range;
            lowHalf = static_cast<std::uint64_t>(product);
        }
    }
    return static_cast<std::uint64_t>(product >> 64);
}

float Random::Value() {
    ++draws_;
    if (!values_.empty()) {
        float v = values_.front();
        values_.pop_front();
        return std::clamp(v, 0.0f, 1.0f);
    }
    // 24 bits of resolution over the closed interval [0, 1]: both ends are reachable.
    constexpr std::uint32_t kSteps = 1u << 24;
    return static_cast<float>(Below(std::uint64_t{kSteps} + 1)) / static_cast<float>(kSteps);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

std::uint32_t Random::Bits() {
    ++draws_;
    return static_cast<std::uint32_t>(engine_() >> 32);
}

void Random::ScriptInts(std::initializer_list<int> values) {
    ints_.insert(ints_.end(), values);
}
void Random::ScriptValues(std::initializer_list<float> values) {
    values_.insert(values_.end(), values);
}

void Random::ClearScript() {
    ints_.clear();
    values_.clear();
}

}  // namespace tells
