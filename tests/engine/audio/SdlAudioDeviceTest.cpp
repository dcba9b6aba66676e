/*
 * Checks that an audio device refuses to open on SDL's dummy driver or without a mixer, and that a
 * source then runs out through calls to the mixer's Advance alone.
 */
#include "engine/sdl/SdlAudioDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/Log.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "support/TestContext.h"

namespace tells {
namespace {

TEST(SdlAudioDeviceTest, TheDummyDriverMeansNoDeviceAndFrameDrivenTiming) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    test::TestContext ctx;
    auto mixer = std::make_shared<Mixer>();
    LogCapture log;
    SdlAudioDevice first;
    SdlAudioDevice second;
    EXPECT_FALSE(first.Open(mixer));
    EXPECT_FALSE(second.Open(mixer));
    EXPECT_FALSE(first.IsOpen());
    EXPECT_FALSE(mixer->DeviceAttached());
    // Both devices fail to open, yet at most one captured line may say so; none at all passes too.
    int lines = 0;
    for (const LogLine& line : log.Lines())
        lines += line.text.find("No audio device") != std::string::npos;
    EXPECT_LE(lines, 1) << "a machine without sound says so once";

    // The sources still keep time, moved on by the game's frames.
    AudioSource& source = ctx.Ui().Root().CreateChild("S").AddComponent<AudioSource>(mixer);
    // 4800 samples at 48000 a second last 0.1 s: at 0.05 s half the clip is left, and at 0.05 +
    // 0.06 = 0.11 s it has run out.
    source.PlayOneShot(AudioClip::FromSamples("c", std::vector<float>(4800, 0.1f), 48000));
    mixer->Advance(0.05);
    EXPECT_TRUE(source.IsPlaying());
    mixer->Advance(0.06);
    EXPECT_FALSE(source.IsPlaying());
}

TEST(SdlAudioDeviceTest, OpeningWithoutAMixerFails) {
    SdlAudioDevice device;
    EXPECT_FALSE(device.Open(nullptr));
    EXPECT_FALSE(device.IsOpen());
}

}  // namespace
}  // namespace tells
