/*
 * Checks how the Mixer sums its AudioSources into an output buffer. Each source plays one current
 * clip and a number of overlapping one-shots; Mix resamples them to the output rate, applies the
 * volumes and sends the sum through the limiter. Advance moves the same playback on by seconds
 * without producing sound. Finished one-shots keep their clips until Collect is called. The last
 * test mixes on a second thread, with source changes and mixing sharing one lock.
 */
#include "engine/audio/Mixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/Element.h"
#include "engine/audio/AudioLock.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Limiter.h"
#include "support/TestContext.h"

namespace tells {
namespace {

// Output at the clips' own rate keeps the arithmetic readable: one clip sample per frame.
constexpr int kRate = 1000;

// A flat clip shows volumes and sums directly in the output, and its sample count is its length in
// frames at pitch 1.
AudioClipRef Constant(float value, int samples, const char* name = "c") {
    return AudioClip::FromSamples(name, std::vector<float>(samples, value), kRate);
}

class MixerTest : public ::testing::Test {
protected:
    // Declared before ctx, so it is destroyed after it: the sources in the context go away while
    // the fixture still holds their mixer.
    std::shared_ptr<Mixer> mixer = std::make_shared<Mixer>(kRate);
    test::TestContext ctx;

    AudioSource& NewSource() {
        return ctx.Ui().Root().CreateChild("Source").AddComponent<AudioSource>(mixer);
    }

    // Mixes `frames` stereo frames and returns the left channel.
    std::vector<float> MixLeft(int frames) {
        // Filled with 99 so that a sample Mix fails to write, or adds to instead of replacing,
        // shows up in the checks.
        std::vector<float> out(static_cast<std::size_t>(frames) * 2, 99.0f);
        mixer->Mix(out.data(), frames, 2);
        std::vector<float> left;
        for (int i = 0; i < frames; ++i) {
            EXPECT_EQ(out[2 * i], out[2 * i + 1]) << "mono goes to both channels alike";
            left.push_back(out[2 * i]);
        }
        return left;
    }
};

TEST_F(MixerTest, SilenceWhenNothingPlays) {
    // The source is there but was never started, so this covers more than an empty mixer.
    NewSource();
    for (float v : MixLeft(16)) EXPECT_EQ(v, 0.0f);
}

TEST_F(MixerTest, VolumeAndOneShotScaleMultiplyTheSamples) {
    AudioSource& source = NewSource();
    source.SetClip(Constant(0.5f, 100));
    source.SetVolume(0.5f);
    source.Play();
    EXPECT_FLOAT_EQ(MixLeft(4)[0], 0.25f);

    // Stopped first, or the clip would be added to the one-shot measured next.
    source.Stop();
    source.SetVolume(0.8f);
    source.PlayOneShot(Constant(0.5f, 100), 0.5f);
    // The source's volume applies to one-shots as well as their own scale: 0.5 x 0.8 x 0.5 = 0.2.
    EXPECT_FLOAT_EQ(MixLeft(4)[0], 0.2f);
}

TEST_F(MixerTest, AtPitchTwoAClipFinishesInHalfTheTime) {
    AudioSource& normal = NewSource();
    AudioSource& fast = NewSource();
    normal.SetClip(Constant(0.1f, 100));
    fast.SetClip(Constant(0.1f, 100));
    fast.SetPitch(2);
    normal.Play();
    fast.Play();

    // At pitch 2 the 100 samples last 50 frames. After 49 the clip still plays, and the 50th ends
    // it; at normal pitch the same edge lies between frames 99 and 100.
    MixLeft(49);
    EXPECT_TRUE(fast.IsPlaying());
    MixLeft(1);
    EXPECT_FALSE(fast.IsPlaying());
    EXPECT_TRUE(normal.IsPlaying());
    MixLeft(49);
    EXPECT_TRUE(normal.IsPlaying());
    MixLeft(1);
    EXPECT_FALSE(normal.IsPlaying());
}

TEST_F(MixerTest, AdvanceKeepsTheSameTimingWithoutOutput) {
    AudioSource& normal = NewSource();
    AudioSource& fast = NewSource();
    normal.SetClip(Constant(0.1f, 1000));  // one second
    fast.SetClip(Constant(0.1f, 1000));
    fast.SetPitch(2);
    normal.Play();
    fast.Play();

    // The fast clip has used 0.9 s of its one second here. The next step takes it to 1.1 s and the
    // normal one to 0.55 s.
    mixer->Advance(0.45);
    EXPECT_TRUE(fast.IsPlaying());
    EXPECT_NEAR(normal.Time(), 0.45, 1e-9);
    mixer->Advance(0.1);
    EXPECT_FALSE(fast.IsPlaying());
    EXPECT_TRUE(normal.IsPlaying());
    mixer->Advance(0.5);
    EXPECT_FALSE(normal.IsPlaying());
}

TEST_F(MixerTest, ResamplesWithLinearInterpolation) {
    AudioSource& source = NewSource();
    source.SetClip(AudioClip::FromSamples("ramp", {0.0f, 0.8f}, kRate));
    // The read position moves half a sample per frame: 0, 0.5, 1, 1.5, 2.
    source.SetPitch(0.5f);
    source.Play();
    const std::vector<float> out = MixLeft(6);
    // Half speed: every clip sample lasts two frames, with the midpoints in between; past the
    // end the clip falls to silence.
    EXPECT_FLOAT_EQ(out[0], 0.0f);
    EXPECT_FLOAT_EQ(out[1], 0.4f);
    EXPECT_FLOAT_EQ(out[2], 0.8f);
    // Position 1.5 lies between the last sample, 0.8, and the silence after it.
    EXPECT_FLOAT_EQ(out[3], 0.4f);
    EXPECT_FLOAT_EQ(out[4], 0.0f);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(MixerTest, AClipAtAnotherRateKeepsItsLength) {
    auto mixer48 = std::make_shared<Mixer>(48000);
    AudioSource& source = ctx.Ui().Root().CreateChild("S").AddComponent<AudioSource>(mixer48);
    source.SetClip(AudioClip::FromSamples("half-second", std::vector<float>(22050, 0.1f), 44100));
    source.Play();
    // 22050 samples at 44100 per second last half a second, which is 24000 frames at 48000.
    // Stopping two frames early and then mixing four leaves room for rounding in the read
    // position.
    std::vector<float> out(24000 - 2);
    mixer48->Mix(out.data(), static_cast<int>(out.size()), 1);
    EXPECT_TRUE(source.IsPlaying());
    std::vector<float> more(4);
    mixer48->Mix(more.data(), 4, 1);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(MixerTest, RepeatLoopsTheCurrentClip) {
    std::vector<float> ramp;
    for (int i = 0; i < 10; ++i) ramp.push_back(i / 20.0f);
    AudioSource& source = NewSource();
    source.SetClip(AudioClip::FromSamples("loop", ramp, kRate));
    source.SetRepeat(true);
    source.Play();
    const std::vector<float> out = MixLeft(25);
    // Frame 10 reads sample 0 again with no gap, and 25 frames wrap around twice.
    for (int i = 0; i < 25; ++i) EXPECT_FLOAT_EQ(out[i], ramp[i % 10]) << i;
    mixer->Advance(60);
    EXPECT_TRUE(source.IsPlaying());
    source.SetRepeat(false);
    // Turning repeat off lets the current pass finish. At most 10 ms of the clip remain, so 20 ms
    // is enough.
    mixer->Advance(0.02);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(MixerTest, OneShotsOverlapWithoutTouchingTheCurrentClip) {
    AudioSource& source = NewSource();
    AudioClipRef current = Constant(0.3f, 10, "current");
    // Set but not played: its 0.3 must stay out of the sums below.
    source.SetClip(current);
    AudioClipRef longer = Constant(0.25f, 100, "long");
    AudioClipRef shorter = Constant(0.125f, 20, "short");
    source.PlayOneShot(longer);
    MixLeft(5);
    source.PlayOneShot(shorter);

    EXPECT_EQ(source.Clip(), current);
    EXPECT_EQ(source.PlayingOneShots(), (std::vector<AudioClipRef>{longer, shorter}));
    // Both one-shots sound together: 0.25 + 0.125.
    EXPECT_FLOAT_EQ(MixLeft(1)[0], 0.375f);
    // With the frame above this makes 20, the whole of the shorter clip. The longer one has then
    // played 25 of its 100 frames, so 75 more end it.
    MixLeft(19);
    EXPECT_EQ(source.PlayingOneShots(), (std::vector<AudioClipRef>{longer}));
    EXPECT_TRUE(source.IsPlaying());
    MixLeft(75);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(MixerTest, StopSilencesTheClipAndEveryOneShot) {
    AudioSource& source = NewSource();
    source.SetClip(Constant(0.1f, 100));
    source.Play();
    source.PlayOneShot(Constant(0.1f, 100));
    source.PlayOneShot(Constant(0.1f, 100));
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    for (float v : MixLeft(8)) EXPECT_EQ(v, 0.0f);
}

TEST_F(MixerTest, TooManyOneShotsReplaceTheOldest) {
    AudioSource& source = NewSource();
    std::vector<AudioClipRef> clips;
    // The bound is inclusive, so one more one-shot starts than the source can hold.
    for (int i = 0; i <= AudioSource::kMaxOneShots; ++i) {
        clips.push_back(Constant(0.01f, 100, "n"));
        source.PlayOneShot(clips.back());
    }
    const std::vector<AudioClipRef> playing = source.PlayingOneShots();
    ASSERT_EQ(playing.size(), static_cast<std::size_t>(AudioSource::kMaxOneShots));
    // The list runs from oldest to newest, and clips[0] is the one that gave way.
    EXPECT_EQ(playing.front(), clips[1]);
    EXPECT_EQ(playing.back(), clips.back());
}

TEST_F(MixerTest, TheSumStaysUnderTheLimitersCeiling) {
    for (int i = 0; i < 3; ++i) {
        AudioSource& s = NewSource();
        s.PlayOneShot(Constant(0.9f, 10));
    }
    // Three times 0.9 is 2.7, far over the ceiling, and the limiter brings each frame down to
    // exactly that level.
    for (float v : MixLeft(10)) EXPECT_FLOAT_EQ(v, Limiter::kDefaultCeiling);
}

TEST_F(MixerTest, AQuietSoundAfterALoudPilePlaysAsRecordedOnceTheLimiterLetsGo) {
    for (int i = 0; i < 4; ++i) NewSource().PlayOneShot(Constant(0.9f, 10));
    // Plays the loud clips to their end, so what follows is the quiet clip alone under a gain that
    // is still low.
    MixLeft(10);
    AudioSource& quiet = NewSource();
    // Longer than the 3000 frames mixed below, so the last frame still has sound to compare.
    quiet.SetClip(Constant(0.25f, 5000));
    quiet.Play();
    const std::vector<float> out = MixLeft(3000);
    EXPECT_LT(out.front(), 0.25f) << "still recovering just after the pile";
    EXPECT_FLOAT_EQ(out.back(), 0.25f);
}

TEST_F(MixerTest, ADestroyedSourceLeavesTheMixer) {
    Element& holder = ctx.Ui().Root().CreateChild("Holder");
    AudioSource& source = holder.AddComponent<AudioSource>(mixer);
    source.PlayOneShot(Constant(0.5f, 100));
    ASSERT_EQ(mixer->SourceCount(), 1u);
    holder.Destroy();
    // The source has left the mixer by the end of the next frame. Its reference is not used again
    // after the Destroy call.
    ctx.StepFrames(1);
    EXPECT_EQ(mixer->SourceCount(), 0u);
    for (float v : MixLeft(4)) EXPECT_EQ(v, 0.0f);
}

TEST_F(MixerTest, FinishedOneShotsLetGoOfTheirClipsWhenCollected) {
    AudioSource& source = NewSource();
    AudioClipRef clip = Constant(0.5f, 4);
    std::weak_ptr<const AudioClip> watch = clip;
    // Moving the clip gives up the test's own reference, so the weak pointer shows when playback
    // lets go of it.
    source.PlayOneShot(std::move(clip));
    MixLeft(8);
    EXPECT_FALSE(watch.expired()) << "the audio thread never frees a clip";
    // Freeing memory can take long, so Mix leaves finished clips in place and the game thread
    // releases them here.
    mixer->Collect();
    EXPECT_TRUE(watch.expired());
}

// A device's thread mixes while the game thread keeps changing sources under the lock, with
// clips made and dropped all the time: nothing may read a freed clip (AddressSanitizer watches).
class MutexLock : public AudioLock {
public:
    void Lock() override { mutex.lock(); }
    void Unlock() override { mutex.unlock(); }
    std::recursive_mutex mutex;
};

TEST_F(MixerTest, AnAudioThreadMixesSafelyWhileTheGameChangesSources) {
    // The mixer outlives this local lock, so it has to be detached before the test ends.
    MutexLock lock;
    mixer->AttachDevice(lock, kRate);
    AudioSource& a = NewSource();
    AudioSource& b = NewSource();
    // Both values are shared between the threads without the lock, so they are atomic.
    std::atomic<bool> done{false};
    std::atomic<int> buffers{0};
    std::thread device([&] {
        std::vector<float> out(64 * 2);
        while (!done) {
            // Held for the whole Mix call, so source changes made under the same lock fall between
            // two buffers.
            std::lock_guard guard(lock.mutex);
            mixer->Mix(out.data(), 64, 2);
            ++buffers;
        }
    });
    AudioClipRef last;
    // The clips are 1 to 50 and 1 to 30 samples long, shorter than a 64-frame buffer, so at pitch
    // 1 each one can end or loop inside a single Mix. Stop and Collect run at different intervals
    // to vary what is playing when clips are released.
    for (int i = 0; i < 1000; ++i) {
        a.PlayOneShot(Constant(0.1f, 1 + i % 50));
        last = Constant(0.1f, 1 + i % 30);
        b.SetClip(last);
        b.SetRepeat(i % 2 == 0);
        b.Play();
        if (i % 7 == 0) a.Stop();
        if (i % 5 == 0) mixer->Collect();
        mixer->Advance(0.01);  // ignored while a device pulls
    }
    while (buffers < 10) std::this_thread::yield();
    // Set after at least ten buffers, so the device thread is known to have mixed. It is joined
    // before DetachDevice, which leaves no Mix running when the lock goes away.
    done = true;
    device.join();
    mixer->DetachDevice();
    EXPECT_EQ(b.Clip(), last);
    EXPECT_FALSE(mixer->DeviceAttached());
}

}  // namespace
}  // namespace tells
