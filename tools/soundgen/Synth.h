#pragma once
// The building blocks of the game's sounds: one family of soft mallet, bell and pluck voices on
// a shared equal-tempered tuning (A4 = 440 Hz), plus filtered-noise swishes and sine glides.
//
// Everything is plain arithmetic on doubles with a seeded noise source, so the same build gives
// the same samples every time. A Clip is mono at 44.1 kHz; Finish() makes it ready to write:
// DC removed, soft fades at both ends, peak normalised.

#include <cstdint>
#include <string_view>
#include <vector>

namespace soundgen {

constexpr int kSampleRate = 44100;

/// Frequency of a MIDI note number (60 = C4, 69 = A4 = 440 Hz).
double NoteHz(int midi);

/// A deterministic noise source (xorshift64*), seeded from a name.
class Noise {
public:
    explicit Noise(std::string_view seedName);
    /// Uniform in [-1, 1).
    double Next();

private:
    std::uint64_t state_;
};

struct Clip {
    explicit Clip(double seconds);
    std::vector<double> samples;
    double Seconds() const { return static_cast<double>(samples.size()) / kSampleRate; }
};

/// A soft mallet on a wooden bar: fundamental plus the bar's tuned overtones (about 3.9x and
/// 9.2x), each dying faster than the last. `decay` is the fundamental's time constant.
void Marimba(Clip& clip, double start, double hz, double amp, double decay);
/// A small bell: inharmonic partials and a faintly detuned twin of the fundamental for shimmer.
void Bell(Clip& clip, double start, double hz, double amp, double decay);
/// A soft plucked string: harmonics falling off with number, the high ones dying first.
void Pluck(Clip& clip, double start, double hz, double amp, double decay);
/// A sine that glides exponentially from `hz0` to `hz1` over `glide` seconds, with a soft
/// attack of `attack` seconds and an exponential decay.
void Glide(Clip& clip, double start, double length, double hz0, double hz1, double glide,
           double amp, double attack, double decay);
/// Noise through a band-pass filter whose centre moves from `hz0` to `hz1`, shaped by a smooth
/// swell that peaks at `peakAt` (0..1) of its length.
void Swish(Clip& clip, Noise& noise, double start, double length, double hz0, double hz1, double q,
           double amp, double peakAt);

/// One stroke of a snare-like drum: a burst of bright noise (band-passed around `hz`) that
/// dies with time constant `decay`, over a short pitched body at `bodyHz`.
void Stroke(Clip& clip, Noise& noise, double start, double amp, double decay, double hz,
            double bodyHz);

/// Removes DC, fades in over `fadeIn` and out over `fadeOut` seconds, and scales the peak to
/// `peakDb` dBFS.
void Finish(Clip& clip, double peakDb, double fadeIn = 0.003, double fadeOut = 0.03);

}  // namespace soundgen
