#pragma once
// A player of sounds on an element: a current clip with a repeat flag, a volume and a pitch,
// plus one-shots that play a clip once at a volume scale without becoming the current clip.
//
// Several one-shots may overlap on one source; the source counts as playing while its current
// clip or any one-shot plays. Stop() silences all of them. Pitch scales both the speed and the
// length of everything the source plays. A source sounds once it is attached to a Mixer;
// detached, it keeps its settings but nothing moves on.

#include <array>
#include <memory>

#include "engine/Component.h"
#include "engine/audio/AudioClip.h"

namespace tells {

class Mixer;

class AudioSource : public Component {
public:
    /// One-shots that can overlap on one source; a further one replaces the oldest.
    static constexpr int kMaxOneShots = 8;
    static constexpr float kMinPitch = 0.01f;
    static constexpr float kMaxPitch = 3.0f;

    AudioSource() = default;
    explicit AudioSource(std::shared_ptr<Mixer> mixer);
    ~AudioSource() override;

    /// Joins `mixer` (leaving the previous one, if any).
    void AttachTo(std::shared_ptr<Mixer> mixer);
    const std::shared_ptr<Mixer>& GetMixer() const { return mixer_; }

    /// Copies the settings a new source of a pool takes from its template: repeat, volume and
    /// whether it plays when created.
    void CopySettingsFrom(const AudioSource& other);

    AudioClipRef Clip() const;
    /// Makes `clip` the current clip; a clip that was playing stops.
    void SetClip(AudioClipRef clip);
    bool Repeat() const;
    void SetRepeat(bool repeat);
    float Volume() const;
    /// Clamped into [0, 1].
    void SetVolume(float volume);
    float Pitch() const;
    /// Clamped into [kMinPitch, kMaxPitch].
    void SetPitch(float pitch);

    /// Plays the current clip from its start (nothing without a clip).
    void Play();
    /// Stops the current clip and every one-shot.
    void Stop();
    /// Plays `clip` once at `volumeScale` x the source's volume; the current clip is unchanged.
    void PlayOneShot(AudioClipRef clip, float volumeScale = 1.0f);

    bool IsPlaying() const;
    /// Seconds into the current clip (at pitch 1 speed: samples played / rate).
    double Time() const;
    /// The clips of the one-shots playing now, oldest first.
    std::vector<AudioClipRef> PlayingOneShots() const;

    /// Plays the current clip as soon as the source comes alive.
    bool playOnAwake = false;

protected:
    void Awake() override;

private:
    friend class Mixer;

    struct Voice {
        AudioClipRef clip;
        double position = 0;  // in clip samples
        float volumeScale = 1;
        bool active = false;
        unsigned order = 0;  // when it started, to find the oldest
    };

    // Moves a voice on by `step` clip samples per output frame; writes into `out` when given.
    // Audio thread (or game thread with no device); never allocates.
    static void Render(Voice& voice, bool repeat, double step, float gain, float* out, int frames,
                       int channels);
    static void Skip(Voice& voice, bool repeat, double samples);

    std::shared_ptr<Mixer> mixer_;
    bool repeat_ = false;
    float volume_ = 1;
    float pitch_ = 1;
    Voice main_;
    std::array<Voice, kMaxOneShots> oneShots_;
    unsigned nextOrder_ = 0;
};

}  // namespace tells
