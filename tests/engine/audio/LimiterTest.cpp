/*
 * Checks the Limiter, which scales samples in place so that no frame goes over a ceiling. The gain
 * drops at once on a loud frame and climbs back to 1 over the release time. It is kept between
 * Process calls, so tests that need a clean start make a new Limiter.
 */
#include "engine/audio/Limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace tells {
namespace {

// At 1000 frames per second one frame lasts one millisecond.
constexpr int kRate = 1000;

float Peak(const std::vector<float>& samples) {
    float peak = 0;
    for (float v : samples) peak = std::max(peak, std::abs(v));
    return peak;
}

TEST(LimiterTest, LeavesEverythingBelowTheCeilingUntouched) {
    Limiter limiter(kRate);
    std::vector<float> samples = {0.0f, 0.5f, -0.8f, Limiter::kDefaultCeiling, -0.2f};
    const std::vector<float> before = samples;
    limiter.Process(samples.data(), static_cast<int>(samples.size()), 1);
    // Exact equality holds because the gain stays at 1. A sample right at the ceiling still passes
    // unchanged.
    EXPECT_EQ(samples, before);
    EXPECT_EQ(limiter.Gain(), 1.0f);
}

TEST(LimiterTest, NoFrameEverPassesTheCeiling) {
    struct Case {
        const char* what;
        std::vector<float> input;
        int channels;
    };
    const std::vector<Case> cases = {
        {"a single spike", {0.1f, 3.0f, 0.1f}, 1},
        {"a long loud stretch", std::vector<float>(400, -2.5f), 1},
        {"rising peaks", {1.0f, 1.5f, 2.0f, 4.0f, 8.0f}, 1},
        {"one loud channel of two", {0.2f, 1.8f, 0.2f, -1.9f}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new limiter per case, so the gain pulled down by one input can't hide a miss in the
        // next.
        Limiter limiter(kRate);
        std::vector<float> out = c.input;
        limiter.Process(out.data(), static_cast<int>(out.size()) / c.channels, c.channels);
        // The small factor allows for float rounding. The second check shows that even so the
        // result stays below full scale.
        EXPECT_LE(Peak(out), Limiter::kDefaultCeiling * (1 + 1e-6f));
        EXPECT_LT(Peak(out), 1.0f);
    }
}

TEST(LimiterTest, ChannelsOfAFrameShareOneGainSoTheImageStays) {
    Limiter limiter(kRate);
    std::vector<float> frame = {2.0f, 1.0f};
    limiter.Process(frame.data(), 1, 2);
    // The louder channel sets the gain to ceiling / 2, and the quieter one is scaled by the same
    // amount, which keeps their ratio of two to one.
    EXPECT_FLOAT_EQ(frame[0], Limiter::kDefaultCeiling);
    EXPECT_FLOAT_EQ(frame[1], Limiter::kDefaultCeiling / 2);
}

TEST(LimiterTest, TheGainComesBackWithinAFewReleaseTimes) {
    // The last argument is the release time in seconds, here 100 frames.
    Limiter limiter(kRate, Limiter::kDefaultCeiling, 0.1f);
    std::vector<float> loud(10, 2.0f);
    limiter.Process(loud.data(), 10, 1);
    EXPECT_NEAR(limiter.Gain(), Limiter::kDefaultCeiling / 2, 1e-6);

    // 0.5 is below the ceiling at full gain, so nothing holds the gain down while it recovers.
    std::vector<float> quiet(50, 0.5f);  // 50 ms: half a release time
    limiter.Process(quiet.data(), 50, 1);
    EXPECT_GT(limiter.Gain(), Limiter::kDefaultCeiling / 2);
    EXPECT_LT(limiter.Gain(), 1.0f);

    std::vector<float> later(1000, 0.5f);  // ten release times on
    limiter.Process(later.data(), 1000, 1);
    // Compared exactly: the gain has to arrive at 1 and not just come near it, or quiet sound
    // would stay slightly altered.
    EXPECT_EQ(limiter.Gain(), 1.0f);
    EXPECT_EQ(later.back(), 0.5f);
}

TEST(LimiterTest, ABrokenSampleBecomesSilenceAndLeavesTheGainAlone) {
    Limiter limiter(kRate);
    std::vector<float> samples = {std::numeric_limits<float>::quiet_NaN(),
                                  std::numeric_limits<float>::infinity(), 0.5f};
    limiter.Process(samples.data(), 3, 1);
    EXPECT_EQ(samples[0], 0.0f);
    // Infinity must not count as a peak, since the gain it asks for would silence the 0.5 that
    // follows.
    EXPECT_EQ(samples[1], 0.0f);
    EXPECT_EQ(samples[2], 0.5f);
    EXPECT_EQ(limiter.Gain(), 1.0f);
}

}  // namespace
}  // namespace tells
