/*
 * Builds a clip by adding voices into one sample buffer and then finishing it. Marimba, Bell and
 * Pluck differ only in the partials they hand to AddPartials, while Glide, Swish and Stroke run
 * their own sample loops. Voices add to what is already there, so they may overlap and sum past
 * 1.0. Finish rescales the whole buffer, so it belongs after the last voice, and `amp` sets only
 * the balance within a clip.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// 19845 Hz. Partials from here up are dropped, and Stroke clamps its centre to it because tan() in
// the filter runs away towards 22050 Hz.
constexpr double kNyquistGuard = 0.45 * kSampleRate;
// Every mallet and pluck note starts with this ramp: soft enough to never click, quick enough
// to stay percussive.
constexpr double kNoteAttack = 0.004;

// Raised-cosine ramp from 0 to 1 over `length` seconds.
double Ramp(double t, double length) {
    // Testing this first makes a zero length return 1 even at t = 0, so the division below never
    // sees zero.
    if (t >= length) return 1.0;
    if (t <= 0) return 0.0;
    return 0.5 - 0.5 * std::cos(std::numbers::pi * t / length);
}

struct Partial {
    double ratio;
    double amp;
    double decayScale;
};

void AddPartials(Clip& clip, double start, double hz, double amp, double decay,
                 const Partial* partials, std::size_t count) {
    const auto first = static_cast<std::size_t>(std::max(0.0, start) * kSampleRate);
    for (std::size_t p = 0; p < count; ++p) {
        const double f = hz * partials[p].ratio;
        // Past half the sample rate a partial would fold back as a wrong pitch. A Marimba at 2500
        // Hz loses its 9.2 partial (23000 Hz) but keeps 3.93 (9825 Hz).
        if (f >= kNyquistGuard) continue;
        const double tau = decay * partials[p].decayScale;
        const double a = amp * partials[p].amp;
        for (std::size_t i = first; i < clip.samples.size(); ++i) {
            const double t = static_cast<double>(i - first) / kSampleRate;
            const double env = Ramp(t, kNoteAttack) * std::exp(-t / tau);
            // The envelope is also 0 at t = 0, so without the time test the loop would stop on its
            // first sample.
            if (env < 1e-6 && t > kNoteAttack) break;
            clip.samples[i] += a * env * std::sin(kTwoPi * f * t);
        }
    }
}

}  // namespace

double NoteHz(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

Noise::Noise(std::string_view seedName) : state_(1469598103934665603ull) {
    for (char c : seedName) state_ = (state_ ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    // Xorshift can't leave a zero state: every draw would be -1.
    if (state_ == 0) state_ = 0x9E3779B97F4A7C15ull;
}

double Noise::Next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    const std::uint64_t r = state_ * 2685821657736338717ull;
    return static_cast<double>(r >> 11) / static_cast<double>(1ull << 52) - 1.0;
}

Clip::Clip(double seconds)
    : samples(static_cast<std::size_t>(std::lround(seconds * kSampleRate)), 0.0) {}

void Marimba(Clip& clip, double start, double hz, double amp, double decay) {
    static constexpr Partial kBar[] = {{1.0, 1.0, 1.0}, {3.93, 0.28, 0.22}, {9.2, 0.07, 0.07}};
    AddPartials(clip, start, hz, amp, decay, kBar, std::size(kBar));
}

void Bell(Clip& clip, double start, double hz, double amp, double decay) {
    static constexpr Partial kBell[] = {{1.0, 1.0, 1.0},   {1.0027, 0.35, 0.9}, {2.0, 0.42, 0.6},
                                        {3.01, 0.2, 0.42}, {4.2, 0.12, 0.3},    {5.43, 0.06, 0.2}};
    AddPartials(clip, start, hz, amp, decay, kBell, std::size(kBell));
}

void Pluck(Clip& clip, double start, double hz, double amp, double decay) {
    Partial harmonics[8];
    // Harmonic 2 gets 0.33 of the amplitude and 0.57 of the decay, harmonic 8 only 0.04 and 0.19.
    for (int n = 1; n <= 8; ++n) {
        harmonics[n - 1] = {static_cast<double>(n), 1.0 / std::pow(n, 1.6), 1.0 / std::pow(n, 0.8)};
    }
    AddPartials(clip, start, hz, amp, decay, harmonics, std::size(harmonics));
}

void Glide(Clip& clip, double start, double length, double hz0, double hz1, double glide,
           double amp, double attack, double decay) {
    const auto first = static_cast<std::size_t>(std::max(0.0, start) * kSampleRate);
    const auto count = static_cast<std::size_t>(length * kSampleRate);
    double phase = 0;
    for (std::size_t k = 0; k < count && first + k < clip.samples.size(); ++k) {
        const double t = static_cast<double>(k) / kSampleRate;
        const double x = glide > 0 ? std::min(t / glide, 1.0) : 1.0;
        // Interpolating the ratio gives equal musical steps in equal time: 220 to 440 Hz passes
        // 311 Hz halfway.
        const double hz = hz0 * std::pow(hz1 / hz0, x);
        // The tail fades to nothing within the note's own length.
        const double env =
            Ramp(t, attack) * std::exp(-t / decay) * Ramp(length - t, std::min(0.02, length / 4));
        clip.samples[first + k] += amp * env * std::sin(phase);
        // Summing the phase step by step keeps the pitch right while hz changes; sin(kTwoPi * hz *
        // t) would bend it further as t grows.
        phase += kTwoPi * hz / kSampleRate;
    }
}

void Swish(Clip& clip, Noise& noise, double start, double length, double hz0, double hz1, double q,
           double amp, double peakAt) {
    const auto first = static_cast<std::size_t>(std::max(0.0, start) * kSampleRate);
    const auto count = static_cast<std::size_t>(length * kSampleRate);
    // Two topology-preserving state-variable band-passes in a row: stable at every centre
    // frequency, with skirts steep enough that the swish stays airy rather than hissy.
    double ic[2][2] = {{0, 0}, {0, 0}};
    const double k = 1.0 / q;
    for (std::size_t n = 0; n < count && first + n < clip.samples.size(); ++n) {
        const double x = static_cast<double>(n) / static_cast<double>(count);
        const double hz = hz0 * std::pow(hz1 / hz0, x);
        const double g = std::tan(std::numbers::pi * hz / kSampleRate);
        const double a1 = 1.0 / (1.0 + g * (g + k));
        const double a2 = g * a1;
        const double a3 = g * a2;
        double band = noise.Next();
        for (auto& stage : ic) {
            const double v3 = band - stage[1];
            const double v1 = a1 * stage[0] + a2 * v3;
            const double v2 = stage[1] + a2 * stage[0] + a3 * v3;
            stage[0] = 2 * v1 - stage[0];
            stage[1] = 2 * v2 - stage[1];
            // Multiplying by k undoes the filter's gain of q at its centre, so that frequency
            // passes at level 1 whatever q is.
            band = v1 * k;
        }
        // A smooth swell: sine-shaped rise to the peak, then a sine-shaped fall.
        const double env = x < peakAt
                               ? std::sin(0.5 * std::numbers::pi * x / peakAt)
                               : std::cos(0.5 * std::numbers::pi * (x - peakAt) / (1.0 - peakAt));
        // Squaring flattens the swell at its ends and gives half level midway up. Because x stays
        // below 1, a peakAt of 0 or 1 uses just one branch and never divides by zero.
        clip.samples[first + n] += amp * env * env * band;
    }
}

void Stroke(Clip& clip, Noise& noise, double start, double amp, double decay, double hz,
            double bodyHz) {
    const auto first = static_cast<std::size_t>(std::max(0.0, start) * kSampleRate);
    // One state-variable band-pass, wide enough to sound like snares rather than a whistle.
    const double g = std::tan(std::numbers::pi * std::min(hz, kNyquistGuard) / kSampleRate);
    const double k = 1.0 / 0.9;
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    double ic1 = 0, ic2 = 0;
    for (std::size_t i = first; i < clip.samples.size(); ++i) {
        const double t = static_cast<double>(i - first) / kSampleRate;
        const double env = Ramp(t, 0.0015) * std::exp(-t / decay);
        // Stops before drawing noise, so changing decay also changes how many values are drawn,
        // and with that what later voices get from the same Noise.
        if (env < 1e-5 && t > 0.0015) break;
        const double v3 = noise.Next() - ic2;
        const double v1 = a1 * ic1 + a2 * v3;
        const double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        // env multiplies this as well, so the body's real time constant is 0.375 of decay: 0.1 s
        // gives 0.0375 s.
        const double body = 0.6 * std::exp(-t / (decay * 0.6)) * std::sin(kTwoPi * bodyHz * t);
        clip.samples[i] += amp * env * (v1 * k + body);
    }
}

// Normalising comes last because the filter, the fades and the DC step all change the peak.
void Finish(Clip& clip, double peakDb, double fadeIn, double fadeOut) {
    std::vector<double>& s = clip.samples;
    if (s.empty()) return;
    // A gentle high-pass (about 20 Hz) takes out any slow drift.
    const double r = std::exp(-kTwoPi * 20.0 / kSampleRate);
    double prevIn = 0, prevOut = 0;
    for (double& v : s) {
        const double out = v - prevIn + r * prevOut;
        prevIn = v;
        prevOut = out;
        v = out;
    }
    const std::size_t n = s.size();
    // Capping each fade at a quarter of the clip keeps the two from meeting: in a 0.4 s clip, a
    // 0.3 s fade becomes 0.1 s.
    const double inLen = std::min(fadeIn, clip.Seconds() / 4);
    const double outLen = std::min(fadeOut, clip.Seconds() / 4);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double left = static_cast<double>(n - 1 - i) / kSampleRate;
        s[i] *= Ramp(t, inLen) * Ramp(left, outLen);
    }
    // What DC is left goes out under a Hann window, so both ends stay at exact silence.
    double mean = 0, windowSum = 0;
    std::vector<double> window(n);
    for (std::size_t i = 0; i < n; ++i) {
        window[i] =
            0.5 - 0.5 * std::cos(kTwoPi * static_cast<double>(i) / static_cast<double>(n - 1));
        mean += s[i];
        windowSum += window[i];
    }
    mean /= static_cast<double>(n);
    if (windowSum > 0) {
        // Scaled so that the subtracted window sums to mean * n. With n = 1000 and mean 0.01, the
        // window sums to 499.5 and scale is about 0.02.
        const double scale = mean * static_cast<double>(n) / windowSum;
        for (std::size_t i = 0; i < n; ++i) s[i] -= scale * window[i];
    }
    double peak = 0;
    for (double v : s) peak = std::max(peak, std::abs(v));
    // A silent clip has no peak to divide by and stays silent. Otherwise -6 dB with a peak of 2.0
    // gives a gain of 0.251.
    if (peak > 0) {
        const double gain = std::pow(10.0, peakDb / 20.0) / peak;
        for (double& v : s) v *= gain;
    }
}

}  // namespace soundgen
