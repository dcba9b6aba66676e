// The committed sound assets: the table holds every fixed name with a clip that loads, and each
// file is clean: 16-bit mono 44.1 kHz, short, with headroom, no DC and silent at both ends.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/AppContext.h"
#include "engine/Log.h"
#include "engine/audio/AudioClip.h"
#include "support/TestContext.h"
#include "toolkit/sound/SoundNames.h"
#include "toolkit/sound/SoundTable.h"

namespace tells {
namespace {

std::filesystem::path SoundFolder() {
    return std::filesystem::path(TELLS_ASSET_DIR) / "sounds";
}

// The table is loaded once for the whole suite and shared through statics, so tests must only read
// it; a change made by one would show up in the next.
class SoundAssetsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The capture lives only while the table loads. Its line count is kept so that one test
        // can report load problems, instead of every test failing for them.
        LogCapture log;
        table = new SoundTable(LoadSoundTable(SoundFolder() / "sounds.json"));
        problems = static_cast<int>(log.Lines().size());
    }
    static void TearDownTestSuite() {
        delete table;
        table = nullptr;
    }
    // A repeated name overwrites the earlier row here, so the map comes out smaller than the
    // table. The uniqueness check compares the two sizes for that reason.
    static std::map<std::string, SoundManager::SoundClipRef> ByName() {
        std::map<std::string, SoundManager::SoundClipRef> out;
        for (const auto& row : table->soundClips) out[row->name] = row;
        return out;
    }

    static inline SoundTable* table = nullptr;
    static inline int problems = 0;
};

TEST_F(SoundAssetsTest, TheTableLoadsWithoutAProblem) {
    EXPECT_EQ(problems, 0);
    EXPECT_GE(table->poolSize, 4);
    EXPECT_FALSE(table->logSounds);
}

TEST_F(SoundAssetsTest, EveryFixedNameHasARowWithAClip) {
    const auto rows = ByName();
    for (std::string_view name : SoundNames::kAll) {
        auto it = rows.find(std::string(name));
        // An assertion, since the lines after it dereference the iterator.
        ASSERT_NE(it, rows.end()) << name;
        EXPECT_TRUE(it->second->Sound()) << name;
        EXPECT_GT(it->second->volume, 0.0f) << name;
        EXPECT_LE(it->second->volume, 1.0f) << name;
        EXPECT_GE(it->second->pitchVariance, 0.0f) << name;
        EXPECT_LE(it->second->pitchVariance, 0.1f) << name;
    }
    // Checks the list of names itself: a name entered twice in kAll would pass the loop above
    // unnoticed.
    std::set<std::string_view> unique(SoundNames::kAll.begin(), SoundNames::kAll.end());
    EXPECT_EQ(unique.size(), SoundNames::kAll.size());
    EXPECT_EQ(table->soundClips.size(), rows.size()) << "names are unique";
}

TEST_F(SoundAssetsTest, StingersAndNotesAreNeverDetuned) {
    const auto rows = ByName();
    std::vector<std::string_view> steady(SoundNames::kListNotes.begin(),
                                         SoundNames::kListNotes.end());
    for (auto n : {SoundNames::kRevealRight, SoundNames::kRevealWrong, SoundNames::kGameOver,
                   SoundNames::kContinue, SoundNames::kHoldButtonContinuous, SoundNames::kDrumroll,
                   SoundNames::kSoundOn}) {
        steady.push_back(n);
    }
    for (std::string_view name : steady)
        EXPECT_EQ(rows.at(std::string(name))->pitchVariance, 0.0f) << name;
    // The counter-check: variance is really read from the table, so the zeros above are not just a
    // default that every row has.
    EXPECT_GT(rows.at(std::string(SoundNames::kTapButtonDown))->pitchVariance, 0.0f);
}

struct WavHeader {
    int format = 0, channels = 0, rate = 0, bits = 0;
};

// Expects the plain 44-byte layout, with the format chunk's fields starting at byte 20. A file
// that cannot be opened leaves zeros, which fail the caller's checks.
WavHeader ReadHeader(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char h[44] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    // WAV numbers are little-endian: the bytes 44 AC make 0x44 | 0xAC << 8 = 44100. The rate is
    // joined from two such halves, the upper one being 0 at this rate.
    auto u16 = [&](int at) { return h[at] | (h[at + 1] << 8); };
    return {u16(20), u16(22), u16(24) | (u16(26) << 16), u16(34)};
}

// Longest length of each sound, in seconds: taps and ticks are short, the stingers a little
// longer, the hold sound lasts a full hold, the drumroll the reveal's shuffle and the fanfare
// about two seconds.
double MaxSeconds(std::string_view name) {
    // Names not listed here fall through to 0.4 s, so a new longer sound needs its own line.
    if (name == SoundNames::kGameOver || name == SoundNames::kDrumroll) return 2.5;
    if (name == SoundNames::kHoldButtonContinuous) return 2.0;
    if (name == SoundNames::kRevealRight || name == SoundNames::kRevealWrong) return 0.7;
    return 0.4;
}

TEST_F(SoundAssetsTest, EveryClipIsShortCleanAndQuietAtItsEnds) {
    const auto rows = ByName();
    for (const auto& [name, row] : rows) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(row->Sound());
        const AudioClip& clip = *row->Sound();
        // The file is found by the clip's name, not the row's, because a row's name need not match
        // the file it plays.
        const WavHeader header = ReadHeader(SoundFolder() / (clip.Name() + ".wav"));
        EXPECT_EQ(header.format, 1);
        EXPECT_EQ(header.channels, 1);
        EXPECT_EQ(header.rate, 44100);
        EXPECT_EQ(header.bits, 16);

        EXPECT_GE(clip.Length(), 0.04);
        EXPECT_LE(clip.Length(), MaxSeconds(name));
        if (name == SoundNames::kGameOver) {
            EXPECT_GE(clip.Length(), 1.5);
        }

        const std::vector<float>& s = clip.Samples();
        float peak = 0;
        double sum = 0;
        for (float v : s) {
            peak = std::max(peak, std::abs(v));
            sum += v;
        }
        // In amplitude the peak must lie between 0.1 (-20 dB) and about 0.891 (-1 dB).
        EXPECT_LT(20 * std::log10(peak), -1.0) << "peak below -1 dBFS";
        EXPECT_GT(20 * std::log10(peak), -20.0) << "not silent";
        EXPECT_LT(std::abs(sum / s.size()), 0.001) << "no DC offset";

        // Sounds rise from silence (the first millisecond stays below -26 dBFS) and fade back
        // to it (the last two below -40 dBFS): no click at either end.
        float head = 0, tail = 0;
        // At 44100 Hz this covers the first 44 samples, and the loop below the last 88, counted
        // back from the end.
        for (std::size_t i = 0; i < static_cast<std::size_t>(clip.SampleRate() / 1000); ++i) {
            head = std::max(head, std::abs(s[i]));
        }
        for (std::size_t i = 0; i < static_cast<std::size_t>(clip.SampleRate() / 500); ++i) {
            tail = std::max(tail, std::abs(s[s.size() - 1 - i]));
        }
        EXPECT_LT(std::abs(s.front()), 0.001f);
        EXPECT_LT(std::abs(s.back()), 0.001f);
        EXPECT_LT(head, 0.05f) << "soft attack";
        EXPECT_LT(tail, 0.01f) << "fades out";
    }
}

TEST_F(SoundAssetsTest, MostClipsAreUnderFourTenthsOfASecond) {
    int shortOnes = 0;
    for (const auto& row : table->soundClips)
        shortOnes += row->Sound() && row->Sound()->Length() < 0.4;
    // Three quarters, in whole numbers to avoid rounding: of 20 clips at least 15 must be short,
    // as 15 * 4 = 20 * 3.
    EXPECT_GE(shortOnes * 4, static_cast<int>(table->soundClips.size()) * 3);
}

// The fundamental of a note: the shortest lag whose normalised autocorrelation comes close to
// the best one within the range of the list notes.
double Fundamental(const AudioClip& clip) {
    const std::vector<float>& s = clip.Samples();
    const int rate = clip.SampleRate();
    // At most a tenth of a second and at most half the clip, so that s[i + lag] stays inside it: a
    // 0.04 s clip has 1764 samples, and 881 + 148 is still well below that.
    const std::size_t window =
        std::min<std::size_t>(s.size() / 2, static_cast<std::size_t>(rate / 10));
    // The lags searched stand for 2000 Hz down to 300 Hz, 22 to 147 samples at 44100 Hz. The
    // notes, about 523 to 1319 Hz, lie well within them.
    const int minLag = rate / 2000, maxLag = rate / 300;
    // Two more than maxLag, because the peak search reads the neighbour at maxLag + 1.
    std::vector<double> corr(static_cast<std::size_t>(maxLag) + 2, 0.0);
    double best = 0;
    for (int lag = minLag; lag <= maxLag + 1; ++lag) {
        double c = 0, e0 = 0, e1 = 0;
        for (std::size_t i = 0; i < window; ++i) {
            c += s[i] * s[i + lag];
            e0 += s[i] * s[i];
            e1 += s[i + lag] * s[i + lag];
        }
        // Dividing by both energies makes lags comparable although the note decays; the small term
        // keeps silence from dividing by zero.
        corr[lag] = c / std::sqrt(e0 * e1 + 1e-12);
        best = std::max(best, corr[lag]);
    }
    // A periodic sound matches itself at every multiple of its period, so the highest peak may sit
    // at twice the lag and give a note an octave too low. Taking the first local peak within 90%
    // of the best avoids that.
    for (int lag = minLag + 1; lag <= maxLag; ++lag) {
        if (corr[lag] >= 0.9 * best && corr[lag] >= corr[lag - 1] && corr[lag] >= corr[lag + 1]) {
            // Parabolic interpolation around the peak.
            const double a = corr[lag - 1], b = corr[lag], c = corr[lag + 1];
            // Whole lags are too coarse for the 0.15 semitone tolerance: 84 and 85 are already 0.2
            // apart. With a = 0.90, b = 1.00, c = 0.96 the shift is 0.5 * -0.06 / -0.14 = 0.214,
            // so lag 84 gives 523.7 Hz instead of 525.
            const double shift = 0.5 * (a - c) / (a - 2 * b + c);
            return rate / (lag + shift);
        }
    }
    return 0;
}

TEST_F(SoundAssetsTest, TheListNotesClimbAPentatonicScale) {
    const auto rows = ByName();
    const double base = Fundamental(*rows.at(std::string(SoundNames::kListNote1))->Sound());
    ASSERT_GT(base, 0);
    const int kSemitones[8] = {0, 2, 4, 7, 9, 12, 14, 16};  // C D E G A C D E
    for (std::size_t i = 0; i < SoundNames::kListNotes.size(); ++i) {
        const double hz = Fundamental(*rows.at(std::string(SoundNames::kListNotes[i]))->Sound());
        ASSERT_GT(hz, 0) << i;
        // Twelve times the base-2 logarithm of the ratio is the distance in semitones: 784 /
        // 523.25 gives 7, the G.
        EXPECT_NEAR(12 * std::log2(hz / base), kSemitones[i], 0.15) << SoundNames::kListNotes[i];
    }
    // The loop above compares notes only with the first one, so a scale shifted as a whole would
    // pass it; this pins the pitch itself.
    EXPECT_NEAR(base, 523.25, 523.25 * 0.01) << "the scale starts at C5 (A4 = 440 Hz)";
}

}  // namespace
}  // namespace tells
