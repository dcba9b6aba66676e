// The shipped clips played together through the real mixer: however many sounds pile up (the
// ten loudest at once, a full name list cascading in), no output sample reaches full scale.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/Element.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Limiter.h"
#include "engine/audio/Mixer.h"
#include "support/TestContext.h"
#include "toolkit/sound/SoundNames.h"
#include "toolkit/sound/SoundTable.h"

namespace tells {
namespace {

// The clips' own rate, so that the plain sum below lines up sample for sample with the mix.
constexpr int kRate = 44100;

struct Start {
    SoundManager::SoundClipRef row;
    double at = 0;  // seconds
    /// The one-shot's volume; below 0, the row's own.
    float volume = -1;

    float Volume() const { return volume >= 0 ? volume : row->volume; }
};

class SoundMixTest : public ::testing::Test {
protected:
    void SetUp() override {
        table = LoadSoundTable(std::filesystem::path(TELLS_ASSET_DIR) / "sounds" / "sounds.json");
        ASSERT_FALSE(table.soundClips.empty());
    }

    SoundManager::SoundClipRef Row(std::string_view name) const {
        for (const auto& row : table.soundClips) {
            if (row->name == name) return row;
        }
        ADD_FAILURE() << "no row " << name;
        return nullptr;
    }

    /// The sum of the clips at their table volumes, with nothing to stop it passing 1.
    static std::vector<float> PlainSum(const std::vector<Start>& starts, std::size_t frames) {
        std::vector<float> sum(frames, 0.0f);
        for (const Start& s : starts) {
            const auto first = static_cast<std::size_t>(std::lround(s.at * kRate));
            const std::vector<float>& samples = s.row->Sound()->Samples();
            for (std::size_t i = 0; i < samples.size() && first + i < frames; ++i)
                sum[first + i] += samples[i] * s.Volume();
        }
        return sum;
    }

    /// The same clips through the mixer, each on its own source, started at their times.
    std::vector<float> Mixed(const std::vector<Start>& starts, std::size_t frames) {
        auto mixer = std::make_shared<Mixer>(kRate);
        std::vector<AudioSource*> sources;
        for (std::size_t i = 0; i < starts.size(); ++i)
            sources.push_back(
                &ctx.Ui().Root().CreateChild("Source").AddComponent<AudioSource>(mixer));
        std::vector<float> out(frames * 2, 0.0f);
        std::size_t done = 0;
        std::vector<bool> started(starts.size(), false);
        constexpr std::size_t kBlock = 64;
        while (done < frames) {
            for (std::size_t i = 0; i < starts.size(); ++i) {
                if (!started[i] && starts[i].at * kRate <= static_cast<double>(done)) {
                    sources[i]->PlayOneShot(starts[i].row->Sound(), starts[i].Volume());
                    started[i] = true;
                }
            }
            const std::size_t n = std::min(kBlock, frames - done);
            mixer->Mix(out.data() + done * 2, static_cast<int>(n), 2);
            done += n;
        }
        std::vector<float> left;
        for (std::size_t i = 0; i < frames; ++i) left.push_back(out[i * 2]);
        return left;
    }

    static std::size_t Length(const std::vector<Start>& starts) {
        double end = 0;
        for (const Start& s : starts) end = std::max(end, s.at + s.row->Sound()->Length());
        return static_cast<std::size_t>(end * kRate) + 1;
    }

    static float Peak(const std::vector<float>& samples) {
        float peak = 0;
        for (float v : samples) peak = std::max(peak, std::abs(v));
        return peak;
    }

    SoundTable table;
    test::TestContext ctx;
};

TEST_F(SoundMixTest, TheTenLoudestClipsAtOnceNeverReachFullScale) {
    std::vector<SoundManager::SoundClipRef> rows;
    for (const auto& row : table.soundClips) {
        if (row->Sound()) rows.push_back(row);
    }
    // Loudest as played: the clip's peak times its table volume.
    auto loudness = [](const SoundManager::SoundClipRef& row) {
        float peak = 0;
        for (float v : row->Sound()->Samples()) peak = std::max(peak, std::abs(v));
        return peak * row->volume;
    };
    std::sort(rows.begin(), rows.end(),
              [&](const auto& a, const auto& b) { return loudness(a) > loudness(b); });
    ASSERT_GE(rows.size(), 10u);
    std::vector<Start> starts;
    for (std::size_t i = 0; i < 10; ++i) starts.push_back({rows[i], 0.0});

    const std::size_t frames = Length(starts);
    ASSERT_GT(Peak(PlainSum(starts, frames)), 1.0f) << "the plain sum would clip";
    const std::vector<float> mixed = Mixed(starts, frames);
    EXPECT_LT(Peak(mixed), 1.0f);
    EXPECT_LE(Peak(mixed), Limiter::kDefaultCeiling * (1 + 1e-6f));
}

TEST_F(SoundMixTest, TenNameRowsCascadingInWithTheirNotesNeverClip) {
    // The registration's opening: a row every 0.06 s, each with its slide and its list note,
    // which the list's melody plays at full volume.
    std::vector<Start> starts;
    for (int i = 0; i < 10; ++i) {
        const double at = 0.06 * i;
        starts.push_back(
            {Row(SoundNames::kListNotes[static_cast<std::size_t>(std::min(i, 7))]), at, 1.0f});
        starts.push_back({Row(SoundNames::kTransitionIn), at});
    }
    const std::size_t frames = Length(starts);
    ASSERT_GT(Peak(PlainSum(starts, frames)), 1.0f) << "the plain sum would clip";
    EXPECT_LT(Peak(Mixed(starts, frames)), 1.0f);
}

TEST_F(SoundMixTest, OneClipAloneComesOutAsRecorded) {
    const std::vector<Start> starts = {{Row(SoundNames::kRevealRight), 0.0}};
    const std::size_t frames = Length(starts);
    const std::vector<float> plain = PlainSum(starts, frames);
    const std::vector<float> mixed = Mixed(starts, frames);
    for (std::size_t i = 0; i < frames; ++i) ASSERT_NEAR(mixed[i], plain[i], 1e-6f) << i;
}

}  // namespace
}  // namespace tells
