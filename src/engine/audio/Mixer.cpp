/*
 * Sums the active voices of all attached sources into the caller's buffer and limits the result
 * or, with no device, moves the same voices on by elapsed time. Sources are held as bare pointers,
 * so each must be removed before it dies. Mix takes no lock, relying on the caller to hold it,
 * while the methods that change or count the sources take it through Guard.
 */
#include "engine/audio/Mixer.h"

#include "engine/audio/AudioLock.h"
#include "engine/audio/AudioSource.h"

#include <algorithm>

namespace tells {

// Keeps its own copy of the lock pointer, so the destructor releases the same lock that was taken
// here. With a null mixer or no device it does nothing.
Mixer::Guard::Guard(const Mixer* mixer) : lock_(mixer ? mixer->lock_ : nullptr) {
    if (lock_) lock_->Lock();
}

Mixer::Guard::~Guard() {
    if (lock_) lock_->Unlock();
}

// Mix divides by the rate, so zero or less becomes the default. outputRate_ is declared before
// limiter_ and is therefore set when the limiter reads it.
Mixer::Mixer(int outputRate)
    : outputRate_(outputRate > 0 ? outputRate : kDefaultOutputRate), limiter_(outputRate_) {}

Mixer::~Mixer() = default;

void Mixer::Add(AudioSource& source) {
    Guard guard(this);
    // A source listed twice would be mixed, and moved on, twice.
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end())
        sources_.push_back(&source);
}

void Mixer::Remove(AudioSource& source) {
    Guard guard(this);
    std::erase(sources_, &source);
}

std::size_t Mixer::SourceCount() const {
    Guard guard(this);
    return sources_.size();
}

void Mixer::AttachDevice(AudioLock& lock, int outputRate) {
    // The device is not running yet, so nothing else reads these fields now.
    lock_ = &lock;
    if (outputRate > 0) outputRate_ = outputRate;
    limiter_.SetSampleRate(outputRate_);
}

void Mixer::DetachDevice() {
    lock_ = nullptr;
}

void Mixer::Mix(float* out, int frames, int channels) {
    if (!out || frames <= 0 || channels <= 0) return;
    std::fill(out, out + static_cast<std::size_t>(frames) * channels, 0.0f);
    for (AudioSource* source : sources_) {
        const float pitch = source->pitch_;
        if (source->main_.active) {
            // A 44100 Hz clip at pitch 1 into a 48000 Hz output steps 0.91875 samples per frame.
            const double step =
                pitch * source->main_.clip->SampleRate() / static_cast<double>(outputRate_);
            AudioSource::Render(source->main_, source->repeat_, step, source->volume_, out, frames,
                                channels);
        }
        for (AudioSource::Voice& voice : source->oneShots_) {
            if (!voice.active) continue;
            const double step = pitch * voice.clip->SampleRate() / static_cast<double>(outputRate_);
            AudioSource::Render(voice, false, step, source->volume_ * voice.volumeScale, out,
                                frames, channels);
        }
    }
    // Limits the finished sum, since the peak of several sources is known only now. It also runs
    // on silence, which lets the gain recover.
    limiter_.Process(out, frames, channels);
}

void Mixer::Advance(double seconds) {
    // With a device attached, Mix moves the voices, and moving them here too would skip sound.
    if (lock_ || seconds <= 0) return;
    for (AudioSource* source : sources_) {
        const double pitch = source->pitch_;
        if (source->main_.active) {
            // Half a second at pitch 2 of a 44100 Hz clip skips 44100 samples.
            AudioSource::Skip(source->main_, source->repeat_,
                              seconds * pitch * source->main_.clip->SampleRate());
        }
        for (AudioSource::Voice& voice : source->oneShots_) {
            if (voice.active)
                AudioSource::Skip(voice, false, seconds * pitch * voice.clip->SampleRate());
        }
    }
}

void Mixer::Collect() {
    Guard guard(this);
    for (AudioSource* source : sources_) {
        for (AudioSource::Voice& voice : source->oneShots_) {
            // Only the clip is let go: the voice keeps its slot, and main_ is not touched.
            if (!voice.active) voice.clip.reset();
        }
    }
}

}  // namespace tells
