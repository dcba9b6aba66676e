#pragma once
// A sound in memory: mono samples as floats in [-1, 1] at the rate they were recorded at.
//
// Clips are shared (std::shared_ptr<const AudioClip>) between the sound table, the sources that
// play them and the audio thread, so a clip is never freed while anything can still read it.
// LoadWav reads RIFF/WAVE files of 8-, 16-, 24- or 32-bit PCM or 32-bit float, any channel
// count (mixed down to mono); anything else is refused with a reason.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace tells {

class AudioClip {
public:
    AudioClip(std::string name, std::vector<float> samples, int sampleRate);

    /// A clip from float samples (clamped into [-1, 1]); null for a rate of 0 or less.
    static std::shared_ptr<const AudioClip> FromSamples(std::string name,
                                                        std::vector<float> samples, int sampleRate);
    /// A clip from signed 16-bit samples.
    static std::shared_ptr<const AudioClip> FromInt16(std::string name,
                                                      std::span<const std::int16_t> samples,
                                                      int sampleRate);
    /// Parses a WAV file held in memory; null with `error` set when it is not one we can read.
    static std::shared_ptr<const AudioClip> ParseWav(std::string name,
                                                     std::span<const std::uint8_t> bytes,
                                                     std::string& error);
    /// Reads a WAV file; the clip is named after the file's stem.
    static std::shared_ptr<const AudioClip> LoadWav(const std::filesystem::path& file,
                                                    std::string& error);

    const std::string& Name() const { return name_; }
    const std::vector<float>& Samples() const { return samples_; }
    std::size_t SampleCount() const { return samples_.size(); }
    int SampleRate() const { return sampleRate_; }
    /// Length in seconds at pitch 1.
    double Length() const { return static_cast<double>(samples_.size()) / sampleRate_; }

private:
    std::string name_;
    std::vector<float> samples_;
    int sampleRate_;
};

using AudioClipRef = std::shared_ptr<const AudioClip>;

}  // namespace tells
