#pragma once
// Mixes every attached AudioSource into an output buffer, each at its own volume and pitch.
//
// Two ways to run: an audio device attaches itself (AttachDevice) and pulls with Mix() from its
// own thread, holding the lock it gave; or, with no device (headless runs, tests, the dummy
// driver), the game calls Advance() once a frame and the sources move on exactly as if they
// were heard. Mix() never allocates and never frees: clips that finish stay referenced until
// Collect() lets go of them on the game thread.
//
// Resampling is linear interpolation: a clip recorded at r Hz played at pitch p advances
// p * r / outputRate samples per output frame. The sum goes through a Limiter, so many sounds
// at once never clip: a single sound plays as recorded, a pile of them a little quieter.

#include <cstddef>
#include <vector>

#include "engine/audio/Limiter.h"

namespace tells {

class AudioLock;
class AudioSource;

class Mixer {
public:
    static constexpr int kDefaultOutputRate = 48000;

    explicit Mixer(int outputRate = kDefaultOutputRate);
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;
    ~Mixer();

    int OutputRate() const { return outputRate_; }

    /// Fills `out` (interleaved, `frames` x `channels`) with the sum of every playing source,
    /// limited to the limiter's ceiling. Called by the device with its lock held.
    void Mix(float* out, int frames, int channels);
    /// Moves every playing source on by `seconds`, with no output. Does nothing while a device
    /// pulls samples itself.
    void Advance(double seconds);
    /// Lets go of the clips of finished one-shots (game thread only).
    void Collect();

    /// A device pulls from now on; state changes are guarded by `lock`.
    void AttachDevice(AudioLock& lock, int outputRate);
    /// Back to frame-driven playback (after the device stopped calling Mix).
    void DetachDevice();
    bool DeviceAttached() const { return lock_ != nullptr; }

    std::size_t SourceCount() const;
    /// The limiter of the output (audio thread only while a device pulls).
    const Limiter& OutputLimiter() const { return limiter_; }

    /// Holds the device's lock (if any) for its scope.
    class Guard {
    public:
        explicit Guard(const Mixer* mixer);
        ~Guard();
        Guard(const Guard&) = delete;
        Guard& operator=(const Guard&) = delete;

    private:
        AudioLock* lock_;
    };

private:
    friend class AudioSource;
    void Add(AudioSource& source);
    void Remove(AudioSource& source);

    int outputRate_;
    Limiter limiter_;
    AudioLock* lock_ = nullptr;
    std::vector<AudioSource*> sources_;
};

}  // namespace tells
