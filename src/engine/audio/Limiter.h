#pragma once
// Keeps the mixed output under a ceiling however many sounds play at once.
//
// A peak limiter with an instant attack and a smooth release: each output frame is scaled by a
// gain that drops at once to what keeps the frame's loudest channel at `ceiling`, and recovers
// towards 1 with the time constant `releaseSeconds` once the peaks pass. Below the ceiling, and
// with the gain recovered, it leaves the samples untouched, so one sound plays exactly as
// recorded; a pile of sounds gets quieter for a moment instead of clipping.
//
// Process() runs on the audio thread: no allocation, no lock.

namespace tells {

class Limiter {
public:
    /// -1 dBFS: a little room for the converter after us.
    static constexpr float kDefaultCeiling = 0.891f;
    static constexpr float kDefaultReleaseSeconds = 0.15f;

    explicit Limiter(int sampleRate, float ceiling = kDefaultCeiling,
                     float releaseSeconds = kDefaultReleaseSeconds);

    /// Changes the rate the release is counted at (a device opened at another rate).
    void SetSampleRate(int sampleRate);
    float Ceiling() const { return ceiling_; }
    /// The gain in use after the last frame processed (1: untouched).
    float Gain() const { return gain_; }

    /// Scales `out` (interleaved, `frames` x `channels`) in place.
    void Process(float* out, int frames, int channels);

private:
    float ceiling_;
    float releaseSeconds_;
    float release_ = 0;  // share of the way back to full gain, per frame
    float gain_ = 1;
};

}  // namespace tells
