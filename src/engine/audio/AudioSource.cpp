/*
 * Holds the playback state of one sound source and moves it along. Game-side calls change the
 * current clip's voice, the one-shot voices and the settings under a Mixer::Guard, because
 * rendering may run on the audio thread. Render mixes a voice into an output buffer, while Skip
 * advances one without sound. A voice is made active only with a non-empty clip, and both
 * functions rely on that.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>

namespace tells {

AudioSource::AudioSource(std::shared_ptr<Mixer> mixer) {
    AttachTo(std::move(mixer));
}

// Leaves the mixer while the voices still exist.
AudioSource::~AudioSource() {
    if (mixer_) mixer_->Remove(*this);
}

// Leaves the old mixer before the pointer is replaced; passing null only detaches. Attaching to
// the same mixer again changes nothing, so playback is not disturbed.
void AudioSource::AttachTo(std::shared_ptr<Mixer> mixer) {
    if (mixer == mixer_) return;
    if (mixer_) mixer_->Remove(*this);
    mixer_ = std::move(mixer);
    if (mixer_) mixer_->Add(*this);
}

void AudioSource::CopySettingsFrom(const AudioSource& other) {
    // The getters take the other source's guard and release it before this one's is taken, so the
    // two are not held together here. Clip and pitch are not copied.
    const bool repeat = other.Repeat();
    const float volume = other.Volume();
    Mixer::Guard guard(mixer_.get());
    repeat_ = repeat;
    volume_ = volume;
    playOnAwake = other.playOnAwake;
}

AudioClipRef AudioSource::Clip() const {
    Mixer::Guard guard(mixer_.get());
    return main_.clip;
}

void AudioSource::SetClip(AudioClipRef clip) {
    Mixer::Guard guard(mixer_.get());
    main_.clip = std::move(clip);
    // The voice must stop with the change: the new clip may be null or shorter than the old
    // position, and Render checks neither.
    main_.active = false;
    main_.position = 0;
}

bool AudioSource::Repeat() const {
    Mixer::Guard guard(mixer_.get());
    return repeat_;
}

void AudioSource::SetRepeat(bool repeat) {
    Mixer::Guard guard(mixer_.get());
    repeat_ = repeat;
}

float AudioSource::Volume() const {
    Mixer::Guard guard(mixer_.get());
    return volume_;
}

void AudioSource::SetVolume(float volume) {
    Mixer::Guard guard(mixer_.get());
    volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

float AudioSource::Pitch() const {
    Mixer::Guard guard(mixer_.get());
    return pitch_;
}

void AudioSource::SetPitch(float pitch) {
    Mixer::Guard guard(mixer_.get());
    pitch_ = std::isnan(pitch) ? 1.0f : std::clamp(pitch, kMinPitch, kMaxPitch);
}

void AudioSource::Play() {
    Mixer::Guard guard(mixer_.get());
    main_.position = 0;
    // An empty clip stays inactive, since Render reads a sample before it compares the position
    // with the length. One-shots already playing are left alone.
    main_.active = main_.clip && main_.clip->SampleCount() > 0;
}

void AudioSource::Stop() {
    Mixer::Guard guard(mixer_.get());
    main_.active = false;
    main_.position = 0;
    // Only the flag is cleared; the slot holds on to its clip until another one-shot takes it, and
    // PlayOneShot resets the position.
    for (Voice& v : oneShots_) v.active = false;
}

void AudioSource::PlayOneShot(AudioClipRef clip, float volumeScale) {
    if (!clip || clip->SampleCount() == 0) return;
    Mixer::Guard guard(mixer_.get());
    auto slot =
        std::find_if(oneShots_.begin(), oneShots_.end(), [](const Voice& v) { return !v.active; });
    // With every slot busy, the lowest start number gives way: if orders 0 to 7 are playing, the
    // ninth sound replaces 0 and gets order 8.
    if (slot == oneShots_.end()) {
        slot = std::min_element(oneShots_.begin(), oneShots_.end(),
                                [](const Voice& a, const Voice& b) { return a.order < b.order; });
    }
    slot->clip = std::move(clip);
    slot->position = 0;
    // Negative scales become 0, but there is no upper limit, so a one-shot can be louder than the
    // source's volume.
    slot->volumeScale = std::isnan(volumeScale) ? 0.0f : std::max(volumeScale, 0.0f);
    slot->active = true;
    slot->order = nextOrder_++;
}

bool AudioSource::IsPlaying() const {
    Mixer::Guard guard(mixer_.get());
    if (main_.active) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(), [](const Voice& v) { return v.active; });
}

double AudioSource::Time() const {
    Mixer::Guard guard(mixer_.get());
    // The position counts clip samples, so 22050 at a rate of 44100 gives 0.5 seconds whatever the
    // pitch.
    return main_.clip ? main_.position / main_.clip->SampleRate() : 0.0;
}

std::vector<AudioClipRef> AudioSource::PlayingOneShots() const {
    std::vector<const Voice*> playing;
    std::vector<AudioClipRef> out;
    Mixer::Guard guard(mixer_.get());
    for (const Voice& v : oneShots_) {
        if (v.active) playing.push_back(&v);
    }
    // Slots are reused in no fixed order, so age comes from the start number. The pointers are
    // used only under the guard; the returned references keep the clips alive afterwards.
    std::sort(playing.begin(), playing.end(),
              [](const Voice* a, const Voice* b) { return a->order < b->order; });
    for (const Voice* v : playing) out.push_back(v->clip);
    return out;
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::Render(Voice& voice, bool repeat, double step, float gain, float* out, int frames,
                         int channels) {
    if (!voice.active) return;
    const std::vector<float>& s = voice.clip->Samples();
    const std::size_t n = s.size();
    const double length = static_cast<double>(n);
    for (int i = 0; i < frames; ++i) {
        const auto index = static_cast<std::size_t>(voice.position);
        const float frac = static_cast<float>(voice.position - static_cast<double>(index));
        const float a = s[index];
        // After the last sample, a repeating clip blends towards its first one so the loop joins
        // smoothly; otherwise it fades towards silence.
        const float b = index + 1 < n ? s[index + 1] : (repeat ? s[0] : 0.0f);
        // Linear interpolation: at position 2.25 between samples 0.4 and 0.8 the value is 0.5
        // before gain.
        const float value = (a + (b - a) * frac) * gain;
        float* frame = out + static_cast<std::size_t>(i) * channels;
        // Adds to what the buffer already holds, so several voices can share it; every channel
        // gets the same value.
        for (int c = 0; c < channels; ++c) frame[c] += value;
        voice.position += step;
        if (voice.position >= length) {
            if (!repeat) {
                voice.active = false;
                voice.position = 0;
                return;
            }
            // Keeps the next index inside the clip. The remainder is used because one step can
            // pass a short clip more than once: length 3, position 2 and step 8 give 10, which
            // wraps to 1.
            voice.position = std::fmod(voice.position, length);
        }
    }
}

// Moves on in one jump, counted in clip samples rather than output frames, and wraps or ends the
// voice as Render does.
void AudioSource::Skip(Voice& voice, bool repeat, double samples) {
    if (!voice.active) return;
    const double length = static_cast<double>(voice.clip->SampleCount());
    voice.position += samples;
    if (voice.position >= length) {
        if (repeat) {
            voice.position = std::fmod(voice.position, length);
        } else {
            voice.active = false;
            voice.position = 0;
        }
    }
}

}  // namespace tells
