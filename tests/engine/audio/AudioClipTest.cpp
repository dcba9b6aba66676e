/*
 * Checks the WAV reader of AudioClip, which turns 8-bit, 16-bit and float samples into mono floats
 * between -1 and 1. Wav and Int16Bytes build files in memory, so each test can state its samples
 * and damage chosen bytes. ParseWav gives back a clip, or nothing together with an error text. The
 * last test goes through a real file with LoadWav.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "support/TestContext.h"

namespace tells {
namespace {

// A WAV file in memory: a header for `format`/`channels`/`bits` around `data`.
std::vector<std::uint8_t> Wav(std::uint16_t format, std::uint16_t channels, std::uint32_t rate,
                              std::uint16_t bits, const std::vector<std::uint8_t>& data) {
    std::vector<std::uint8_t> out;
    out.reserve(44 + data.size());  // the header and the samples
    auto u16 = [&](std::uint16_t v) {
        out.push_back(v & 0xFF);
        out.push_back(v >> 8);
    };
    auto u32 = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back((v >> (8 * i)) & 0xFF);
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(t[i]));
    };
    tag("RIFF");
    // The RIFF size counts what follows its own field: the 44-byte header less 8, plus the
    // samples.
    u32(36 + static_cast<std::uint32_t>(data.size()));
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(format);
    u16(channels);
    u32(rate);
    // Bytes per second, followed by bytes per frame; a frame holds one sample for each channel.
    u32(rate * channels * bits / 8);
    u16(static_cast<std::uint16_t>(channels * bits / 8));
    u16(bits);
    tag("data");
    u32(static_cast<std::uint32_t>(data.size()));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// Lays samples out low byte first. The cast to unsigned keeps the sign out of the shift: -32768 is
// 0x8000 and becomes the bytes 00 80.
std::vector<std::uint8_t> Int16Bytes(const std::vector<std::int16_t>& samples) {
    std::vector<std::uint8_t> b;
    for (std::int16_t s : samples) {
        b.push_back(static_cast<std::uint16_t>(s) & 0xFF);
        b.push_back(static_cast<std::uint16_t>(s) >> 8);
    }
    return b;
}

TEST(AudioClipTest, ReadsSixteenBitMono) {
    std::string error;
    auto clip = AudioClip::ParseWav(
        "tap", Wav(1, 1, 22050, 16, Int16Bytes({0, 16384, -32768, 32767})), error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->Name(), "tap");
    EXPECT_EQ(clip->SampleRate(), 22050);
    ASSERT_EQ(clip->SampleCount(), 4u);
    // Samples are divided by 32768, so 16384 gives 0.5 and -32768 gives exactly -1. The top value
    // 32767 falls just short of 1, hence the tolerance below.
    EXPECT_FLOAT_EQ(clip->Samples()[1], 0.5f);
    EXPECT_FLOAT_EQ(clip->Samples()[2], -1.0f);
    EXPECT_NEAR(clip->Samples()[3], 1.0f, 1e-4);
    EXPECT_DOUBLE_EQ(clip->Length(), 4.0 / 22050);
}

TEST(AudioClipTest, MixesStereoDownToMono) {
    std::string error;
    auto clip = AudioClip::ParseWav(
        "s", Wav(1, 2, 44100, 16, Int16Bytes({16384, 0, -16384, -16384})), error);
    ASSERT_TRUE(clip) << error;
    // Four values make two frames, and each frame becomes the average of its channels: (0.5 + 0) /
    // 2 is 0.25.
    ASSERT_EQ(clip->SampleCount(), 2u);
    EXPECT_FLOAT_EQ(clip->Samples()[0], 0.25f);
    EXPECT_FLOAT_EQ(clip->Samples()[1], -0.5f);
}

TEST(AudioClipTest, ReadsEightBitAndFloatSamples) {
    std::string error;
    // Eight-bit WAV samples are unsigned with silence at 128, so 192 is (192 - 128) / 128 = 0.5
    // and 0 is -1.
    auto eight = AudioClip::ParseWav("e", Wav(1, 1, 8000, 8, {128, 192, 0}), error);
    ASSERT_TRUE(eight) << error;
    EXPECT_FLOAT_EQ(eight->Samples()[0], 0.0f);
    EXPECT_FLOAT_EQ(eight->Samples()[1], 0.5f);
    EXPECT_FLOAT_EQ(eight->Samples()[2], -1.0f);

    std::vector<std::uint8_t> floats(8);
    const float values[2] = {0.25f, -0.75f};
    // Copies the floats in the machine's own byte order, which matches the file format on a
    // little-endian machine.
    std::memcpy(floats.data(), values, sizeof values);
    auto f = AudioClip::ParseWav("f", Wav(3, 1, 48000, 32, floats), error);
    ASSERT_TRUE(f) << error;
    EXPECT_FLOAT_EQ(f->Samples()[0], 0.25f);
    EXPECT_FLOAT_EQ(f->Samples()[1], -0.75f);
}

TEST(AudioClipTest, RefusesWhatItCannotRead) {
    const std::vector<std::uint8_t> good = Wav(1, 1, 44100, 16, Int16Bytes({1, 2, 3}));
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    // The cuts follow the layout that Wav writes: byte 12 ends the RIFF header, bytes 20 to 35
    // hold the fmt fields, and the data chunk starts at 36. The "not RIFF" case keeps the full
    // length, so size alone can't be the reason for refusing it.
    std::vector<Case> cases = {
        {"empty", {}},
        {"not RIFF", std::vector<std::uint8_t>(good.size(), 'x')},
        {"header only", std::vector<std::uint8_t>(good.begin(), good.begin() + 12)},
        {"cut inside fmt", std::vector<std::uint8_t>(good.begin(), good.begin() + 30)},
        {"no data chunk", std::vector<std::uint8_t>(good.begin(), good.begin() + 36)},
        {"no samples", Wav(1, 1, 44100, 16, {})},
        {"compressed format", Wav(2, 1, 44100, 16, Int16Bytes({1, 2}))},
        {"12-bit samples", Wav(1, 1, 44100, 12, Int16Bytes({1, 2}))},
        {"no channels", Wav(1, 0, 44100, 16, Int16Bytes({1, 2}))},
        {"rate of 0", Wav(1, 1, 0, 16, Int16Bytes({1, 2}))},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so a message left by an earlier one can't satisfy the check.
        std::string error;
        EXPECT_FALSE(AudioClip::ParseWav("x", c.bytes, error)) << c.what;
        EXPECT_FALSE(error.empty()) << c.what;
    }
}

TEST(AudioClipTest, ToleratesADataChunkThatClaimsMoreThanTheFileHolds) {
    std::vector<std::uint8_t> bytes = Wav(1, 1, 44100, 16, Int16Bytes({100, 200, 300}));
    bytes.pop_back();  // half of the last sample is missing
    // Byte 40 is the lowest byte of the data size, which goes from 6 to 255. Five bytes are really
    // there, which makes two whole samples; the odd byte is dropped.
    bytes[40] = 0xFF;  // and the size says far more
    std::string error;
    auto clip = AudioClip::ParseWav("t", bytes, error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->SampleCount(), 2u);
}

TEST(AudioClipTest, LoadsAFileNamedAfterItsStemAndReportsAMissingOne) {
    test::TempDir dir;
    const auto file = dir.Path() / "score_pop.wav";
    const auto bytes = Wav(1, 1, 44100, 16, Int16Bytes({5, 6, 7}));
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // LoadWav opens the file.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::string error;
    auto clip = AudioClip::LoadWav(file, error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->Name(), "score_pop");

    EXPECT_FALSE(AudioClip::LoadWav(dir.Path() / "missing.wav", error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace tells
