#pragma once
// The one source of randomness. Seedable for reproducible runs, and scriptable for tests so
// that any branch of a draw (exactly 0, the top of a range, the second draw) can be reached.

#include <cstdint>
#include <deque>
#include <initializer_list>
#include <random>

namespace tells {

class Random {
public:
    explicit Random(std::uint64_t seed = std::random_device{}());

    void Seed(std::uint64_t seed);
    std::uint64_t SeedUsed() const { return seed_; }

    /// A uniform integer from `minInclusive` to `maxExclusive`; `minInclusive` when the range is
    /// empty.
    int Range(int minInclusive, int maxExclusive);
    /// A uniform float from `minInclusive` to `maxInclusive`, both ends possible.
    float Range(float minInclusive, float maxInclusive);
    /// A uniform value in [0, 1], both ends possible.
    float Value();
    /// 32 random bits, for identifiers.
    std::uint32_t Bits();

    /// Queues results for the next integer draws (each is clamped into the range asked for).
    void ScriptInts(std::initializer_list<int> values);
    /// Queues results for the next Value() draws (and float ranges, as the fraction of the range).
    void ScriptValues(std::initializer_list<float> values);
    bool HasScript() const { return !ints_.empty() || !values_.empty(); }
    void ClearScript();

    /// How many draws were made since construction (scripted ones included).
    int DrawCount() const { return draws_; }

private:
    /// A uniform draw from [0, range), range >= 1, the same on every standard library.
    std::uint64_t Below(std::uint64_t range);

    std::mt19937_64 engine_;
    std::uint64_t seed_;
    std::deque<int> ints_;
    std::deque<float> values_;
    int draws_ = 0;
};

}  // namespace tells
