/*
 * Turns WAV bytes, 16-bit samples or float samples into an immutable mono clip. LoadWav reads a
 * whole file into memory and hands it to ParseWav, which walks the chunks, checks the format, and
 * averages the channels of each frame. ParseWav and FromInt16 both end in FromSamples, which
 * cleans the values and refuses a bad rate. Parsing failures return null and put the reason in the
 * error string.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

namespace tells {
namespace {

std::uint16_t ReadU16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
// Bytes are widened to unsigned before shifting, since a top byte of 0x80 or more shifted by 24
// would not fit a signed int. Assembling by hand also makes the result independent of the
// machine's byte order.
std::uint32_t ReadU32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
// Compares exactly four bytes, so the caller must have checked that they exist; "fmt " needs its
// trailing space.
bool Tag(const std::uint8_t* p, const char* tag) {
    return std::memcmp(p, tag, 4) == 0;
}

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// One sample of one channel as a float in [-1, 1].
float DecodeSample(const std::uint8_t* p, int bits, bool isFloat) {
    if (isFloat) {
        float f;
        std::uint32_t u = ReadU32(p);
        // Copies the bit pattern instead of converting the number; NaN or out-of-range values can
        // come out here and are dealt with in FromSamples.
        std::memcpy(&f, &u, sizeof f);
        return f;
    }
    switch (bits) {
        case 8:
            // 8-bit WAV samples are unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255
            // gives about 0.992.
            return (static_cast<int>(p[0]) - 128) / 128.0f;
        case 16:
            return static_cast<std::int16_t>(ReadU16(p)) / 32768.0f;
        case 24: {
            std::int32_t v = static_cast<std::int32_t>(p[0] | (p[1] << 8) | (p[2] << 16));
            // Extends the sign of a 24-bit value by hand: 0xFFFFFF becomes -1, and 0x800000
            // becomes -8388608, which scales to -1.0.
            if (v & 0x800000) v -= 0x1000000;
            return static_cast<float>(v) / 8388608.0f;
        }
        default:
            return static_cast<float>(static_cast<std::int32_t>(ReadU32(p))) / 2147483648.0f;
    }
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate) {}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name,
                                                        std::vector<float> samples,
                                                        int sampleRate) {
    if (sampleRate <= 0) return nullptr;
    // NaN is tested apart because clamp would let it through; infinities end at -1 or 1.
    for (float& s : samples) s = std::isnan(s) ? 0.0f : std::clamp(s, -1.0f, 1.0f);
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples), sampleRate);
}

std::shared_ptr<const AudioClip> AudioClip::FromInt16(std::string name,
                                                      std::span<const std::int16_t> samples,
                                                      int sampleRate) {
    std::vector<float> f(samples.size());
    // Dividing by 32768 maps -32768 to exactly -1, while 32767 stays just below 1.
    std::transform(samples.begin(), samples.end(), f.begin(),
                   [](std::int16_t s) { return s / 32768.0f; });
    return FromSamples(std::move(name), std::move(f), sampleRate);
}

std::shared_ptr<const AudioClip> AudioClip::ParseWav(std::string name,
                                                     std::span<const std::uint8_t> bytes,
                                                     std::string& error) {
    const std::uint8_t* data = bytes.data();
    const std::size_t size = bytes.size();
    // The header is 12 bytes: "RIFF", a size that is not checked here, and "WAVE". The size test
    // comes first so the tags can be read.
    if (size < 12 || !Tag(data, "RIFF") || !Tag(data + 8, "WAVE")) {
        error = "not a RIFF/WAVE file";
        return nullptr;
    }

    bool haveFormat = false;
    std::uint16_t format = 0, channels = 0, blockAlign = 0, bits = 0;
    std::uint32_t rate = 0;
    const std::uint8_t* samples = nullptr;
    std::size_t sampleBytes = 0;

    std::size_t pos = 12;
    // Each chunk starts with a 4-byte tag and a 4-byte size, so fewer than 8 remaining bytes end
    // the walk.
    while (pos + 8 <= size) {
        const std::uint8_t* chunk = data + pos;
        const std::size_t chunkSize = ReadU32(chunk + 4);
        const std::size_t body = pos + 8;
        const std::size_t available = size - body;
        if (Tag(chunk, "fmt ")) {
            // The fields read below fill the first 16 bytes of the chunk, so a shorter or cut-off
            // one is refused.
            if (chunkSize < 16 || chunkSize > available) {
                error = "broken fmt chunk";
                return nullptr;
            }
            format = ReadU16(data + body);
            channels = ReadU16(data + body + 2);
            rate = ReadU32(data + body + 4);
            blockAlign = ReadU16(data + body + 12);
            bits = ReadU16(data + body + 14);
            if (format == kFormatExtensible) {
                // The extensible form needs 40 bytes, with the sub-format GUID taking up bytes 24
                // to 39.
                if (chunkSize < 40) {
                    error = "broken extensible fmt chunk";
                    return nullptr;
                }
                // The first two bytes of the sub-format GUID carry the plain format code.
                format = ReadU16(data + body + 24);
            }
            haveFormat = true;
        } else if (Tag(chunk, "data")) {
            samples = data + body;
            // Streamed files may claim more than they hold: take what is there.
            sampleBytes = std::min(chunkSize, available);
            // The walk ends at the first data chunk, so the format chunk has to come before it.
            break;
        }
        // Checked before moving on, so a huge claimed size cannot overflow the position.
        if (chunkSize > available) break;
        // Chunks are padded to an even length: a body of 5 bytes is followed by one filler byte.
        pos = body + chunkSize + (chunkSize & 1);
    }

    if (!haveFormat) {
        error = "no fmt chunk";
        return nullptr;
    }
    if (!samples) {
        error = "no data chunk";
        return nullptr;
    }
    const bool isFloat = format == kFormatFloat;
    if (format != kFormatPcm && !isFloat) {
        error = "unsupported sample format " + std::to_string(format);
        return nullptr;
    }
    if (isFloat ? bits != 32 : (bits != 8 && bits != 16 && bits != 24 && bits != 32)) {
        error = "unsupported sample size of " + std::to_string(bits) + " bits";
        return nullptr;
    }
    // Also guarantees that blockAlign is not 0 for the division below, and that the channels fill
    // a frame exactly: stereo 16-bit must give 2 * 2 = 4.
    if (channels < 1 || channels > 16 || rate < 1 || rate > 768000 ||
        blockAlign != channels * (bits / 8)) {
        error = "inconsistent format header";
        return nullptr;
    }
    // A partial frame at the end is dropped: 10 bytes at 4 per frame make 2 frames.
    const std::size_t frames = sampleBytes / blockAlign;
    if (frames == 0) {
        error = "no samples";
        return nullptr;
    }

    std::vector<float> mono(frames);
    const int bytesPerSample = bits / 8;
    for (std::size_t i = 0; i < frames; ++i) {
        const std::uint8_t* frame = samples + i * blockAlign;
        float sum = 0;
        for (int c = 0; c < channels; ++c)
            sum += DecodeSample(frame + c * bytesPerSample, bits, isFloat);
        // Averaging instead of adding keeps the mix in range: 0.5 and 1.0 give 0.75, not 1.5.
        mono[i] = sum / channels;
    }
    return FromSamples(std::move(name), std::move(mono), static_cast<int>(rate));
}

std::shared_ptr<const AudioClip> AudioClip::LoadWav(const std::filesystem::path& file,
                                                    std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open the file";
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "cannot read the file";
        return nullptr;
    }
    return ParseWav(file.stem().string(), bytes, error);
}

}  // namespace tells
