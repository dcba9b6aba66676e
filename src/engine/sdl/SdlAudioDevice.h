#pragma once
// The sound card: one SDL audio device (float32, stereo, 48 kHz) that pulls samples from a
// Mixer on SDL's audio thread.
//
// Open() attaches the mixer to the device's lock, so every change the game makes to a source
// waits for the audio callback to finish its buffer. With no usable device (the dummy driver,
// no audio hardware, a failed open) Open() answers false after one log line, and the mixer
// stays frame-driven: the sources keep their timing as if they were heard.
//
// SDL's audio subsystem, once started, stays up until the process ends: shutting it down on
// a machine without sound blocks for a tenth of a second (ALSA's device watcher winds down).

#include <cstdint>
#include <memory>

#include "engine/audio/AudioLock.h"

namespace tells {

class Mixer;

class SdlAudioDevice : public AudioLock {
public:
    static constexpr int kRate = 48000;
    static constexpr int kChannels = 2;
    /// Frames per buffer: about 10.7 ms at 48 kHz, short enough that a tap is heard at once.
    static constexpr int kBufferFrames = 512;

    SdlAudioDevice() = default;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;
    /// Closes the device (waiting for the callback to return) before the mixer is let go.
    ~SdlAudioDevice() override;

    /// Opens the default output device and starts pulling from `mixer`. False (and the mixer
    /// untouched) when there is no device to play on.
    bool Open(std::shared_ptr<Mixer> mixer);
    void Close();
    bool IsOpen() const { return device_ != 0; }

    void Lock() override;
    void Unlock() override;

private:
    static void Callback(void* self, std::uint8_t* stream, int length);

    std::uint32_t device_ = 0;
    std::shared_ptr<Mixer> mixer_;
};

}  // namespace tells
