#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>

namespace tells {

Limiter::Limiter(int sampleRate, float ceiling, float releaseSeconds)
    : ceiling_(std::clamp(ceiling, 0.01f, 1.0f)), releaseSeconds_(std::max(releaseSeconds, 1e-4f)) {
    SetSampleRate(sampleRate);
}

void Limiter::SetSampleRate(int sampleRate) {
    const float rate = static_cast<float>(std::max(sampleRate, 1));
    release_ = 1.0f - std::exp(-1.0f / (releaseSeconds_ * rate));
}

void Limiter::Process(float* out, int frames, int channels) {
    if (!out || frames <= 0 || channels <= 0) return;
    for (int f = 0; f < frames; ++f) {
        float* frame = out + static_cast<std::ptrdiff_t>(f) * channels;
        float peak = 0;
        for (int c = 0; c < channels; ++c) {
            // A NaN from a broken clip must not poison the gain for good.
            if (!std::isfinite(frame[c])) frame[c] = 0;
            peak = std::max(peak, std::abs(frame[c]));
        }
        const float wanted = peak > ceiling_ ? ceiling_ / peak : 1.0f;
        if (wanted < gain_) {
            gain_ = wanted;
        } else {
            gain_ += (wanted - gain_) * release_;
            // Close enough to untouched: exactly untouched, so quiet sounds stay bit-exact.
            if (gain_ > 0.9999f && wanted == 1.0f) gain_ = 1.0f;
        }
        if (gain_ == 1.0f) continue;
        for (int c = 0; c < channels; ++c) frame[c] *= gain_;
    }
}

}  // namespace tells
