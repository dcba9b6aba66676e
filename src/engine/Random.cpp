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
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(engine_);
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
    std::uniform_int_distribution<std::uint32_t> dist(0, kSteps);
    return static_cast<float>(dist(engine_)) / static_cast<float>(kSteps);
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
