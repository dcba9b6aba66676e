#include "engine/sdl/SdlAudioDevice.h"

#include "engine/Log.h"
#include "engine/audio/Mixer.h"

#include <SDL.h>

#include <atomic>
#include <cstring>

namespace tells {
namespace {

// A machine without sound says so once, not at every start of a device.
void ReportSilenceOnce(LogLevel level, const std::string& reason) {
    static std::atomic<bool> reported{false};
    if (!reported.exchange(true))
        Log::Write(level, "No audio device (" + reason + "): sounds play silently");
}

}  // namespace

SdlAudioDevice::~SdlAudioDevice() {
    Close();
}

bool SdlAudioDevice::Open(std::shared_ptr<Mixer> mixer) {
    Close();
    if (!mixer) return false;
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        ReportSilenceOnce(LogLevel::Warning, SDL_GetError());
        return false;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    if (!driver || std::strcmp(driver, "dummy") == 0) {
        ReportSilenceOnce(LogLevel::Info, driver ? "dummy driver" : "no driver");
        Close();
        return false;
    }

    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = kChannels;
    want.samples = kBufferFrames;
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware wants, so the mixer always
    // writes float stereo at 48 kHz.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        ReportSilenceOnce(LogLevel::Warning, SDL_GetError());
        Close();
        return false;
    }
    mixer_ = std::move(mixer);
    // The device opens paused: the callback cannot run before the mixer knows the lock.
    mixer_->AttachDevice(*this, have.freq);
    SDL_PauseAudioDevice(device_, 0);
    Log::Info("Audio device open: {} Hz, {} channels, driver {}", have.freq,
              static_cast<int>(have.channels), driver);
    return true;
}

void SdlAudioDevice::Close() {
    if (device_ != 0) {
        // Returns once the callback has finished; nothing reads the mixer after this.
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    if (mixer_) {
        mixer_->DetachDevice();
        mixer_.reset();
    }
}

void SdlAudioDevice::Lock() {
    if (device_ != 0) SDL_LockAudioDevice(device_);
}

void SdlAudioDevice::Unlock() {
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
}

void SdlAudioDevice::Callback(void* self, std::uint8_t* stream, int length) {
    auto* device = static_cast<SdlAudioDevice*>(self);
    auto* out = reinterpret_cast<float*>(stream);
    const int frames = length / static_cast<int>(sizeof(float) * kChannels);
    if (device->mixer_) {
        device->mixer_->Mix(out, frames, kChannels);
    } else {
        std::memset(stream, 0, static_cast<std::size_t>(length));
    }
}

}  // namespace tells
