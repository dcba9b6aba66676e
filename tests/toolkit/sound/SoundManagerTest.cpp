/*
 * Checks the sound service through its public state: the rows and their lookup, the queue of audio
 * sources, the mixer's output and the log. Playing a sound searches the queue from the front and
 * leaves the source it used at the back, so many tests read sourcePool.back() straight after a
 * call to get the source that was just started. One-shots and continuous sounds are kept apart on
 * a source: continuous ones occupy its current clip and can be stopped by name. Simulated time
 * moves when the context is stepped.
 */
#include "toolkit/sound/SoundManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/Log.h"
#include "support/TestContext.h"
#include "toolkit/sound/SoundTestService.h"

namespace tells {
namespace {

using test::Row;

class SoundManagerTest : public ::testing::Test {
protected:
    test::TestContext ctx;

    // Builds the service on demand so that a test can pick its pool size or use a table of its
    // own. Each row gives name, seconds, volume, pitch variance and whether it has a clip; what is
    // left out keeps the defaults of Row.
    SoundManager& Service(int poolSize = 3) {
        return test::MakeSoundService(ctx,
                                      {{"Tap", 0.1f, 0.7f, 0.1f},
                                       {"Hold", 1.0f},
                                       {"Quiet", 0.5f, 0.0f},
                                       {"Long", 0.5f},
                                       {"Empty", 0.5f, 1, 0, false}},
                                      poolSize);
    }

    // Lists busy sources in pool order, whether they hold a one-shot or a continuous clip.
    static std::vector<AudioSource*> Playing(const SoundManager& sound) {
        std::vector<AudioSource*> out;
        for (AudioSource* s : sound.sourcePool) {
            if (s->IsPlaying()) out.push_back(s);
        }
        return out;
    }

    // The left channel of one mixed frame: what the pool sounds like right now.
    static float Level(SoundManager& sound) {
        float out[2] = {0, 0};
        sound.GetMixer()->Mix(out, 1, 2);
        return out[0];
    }
};

TEST_F(SoundManagerTest, StartUpFillsThePoolFromTheTemplateSource) {
    // The element stays detached until the template source and the service's fields are set,
    // because the pool is filled from them when the service comes alive.
    auto element = std::make_unique<Element>("Sound");
    AudioSource& templ = element->AddComponent<AudioSource>();
    templ.SetVolume(0.4f);
    templ.SetRepeat(true);
    SoundManager& sound = element->AddComponent<SoundManager>();
    sound.tableFile.clear();
    sound.poolSize = 4;
    ctx.Ui().Root().AddChild(std::move(element));

    ASSERT_EQ(sound.sourcePool.size(), 4u);
    // The template is itself a pool member, so a size of 4 adds three sources to it.
    EXPECT_EQ(sound.sourcePool.front(), &templ);
    for (AudioSource* s : sound.sourcePool) {
        EXPECT_EQ(&s->GetElement(), &sound.GetElement());
        EXPECT_FLOAT_EQ(s->Volume(), 0.4f);
        EXPECT_TRUE(s->Repeat());
        EXPECT_EQ(s->GetMixer(), sound.GetMixer());
    }
}

TEST_F(SoundManagerTest, APoolSizeOfOneOrLessLeavesTheTemplateAlone) {
    for (int size : {1, 0, -3}) {
        // A fresh context for each size keeps the services from sharing a tree.
        test::TestContext local;
        SoundManager& sound = test::MakeSoundService(local, {}, size);
        EXPECT_EQ(sound.sourcePool.size(), 1u) << size;
    }
}

TEST_F(SoundManagerTest, TheLookupSharesTheRowsAndARowOfVolumeZeroPlaysAtOne) {
    SoundManager& sound = Service();
    ASSERT_EQ(sound.sounds.size(), 5u);
    // Lookup and list point to the same row object, so the volume raised from 0 to 1 at start-up
    // is seen through both.
    EXPECT_EQ(sound.sounds.at("Quiet"), sound.soundClips[2]);
    EXPECT_FLOAT_EQ(sound.soundClips[2]->volume, 1.0f);
    EXPECT_FLOAT_EQ(sound.sounds.at("Tap")->volume, 0.7f);

    sound.PlaySound("Quiet");
    EXPECT_FLOAT_EQ(Level(sound), 0.5f) << "a clip of 0.5 at source volume 1 and scale 1";
}

TEST_F(SoundManagerTest, PitchIsDrawnWithinTheRowsBand) {
    struct Case {
        float variance, r, pitch;
    };
    // The scripted value r runs across the band from 1 - variance to 1 + variance. For variance
    // 0.05 and r 0.25 the pitch is 1 + 0.05 * (2 * 0.25 - 1) = 0.975.
    for (Case c : {Case{0.0f, 0.3f, 1.0f}, Case{0.1f, 0.0f, 0.9f}, Case{0.1f, 1.0f, 1.1f},
                   Case{0.1f, 0.5f, 1.0f}, Case{0.05f, 0.25f, 0.975f}}) {
        test::TestContext local;
        SoundManager& sound = test::MakeSoundService(local, {{"S", 0.2f, 1, c.variance}}, 3);
        // Scripting the random source makes the drawn pitch predictable.
        local.GetCosmeticRandom().ScriptValues({c.r});
        sound.PlaySound("S");
        AudioSource* played = sound.sourcePool.back();
        ASSERT_TRUE(played->IsPlaying());
        EXPECT_NEAR(played->Pitch(), c.pitch, 1e-6) << c.variance << " " << c.r;
        EXPECT_EQ(played->Clip(), nullptr) << "a one-shot is not the current clip";
        EXPECT_FALSE(played->Repeat());
    }
}

TEST_F(SoundManagerTest, PlaySoundPitchedUsesTheGivenPitch) {
    SoundManager& sound = Service();
    // Tap has a variance of 0.1, so an exact 1.5 shows that the band is not applied to a given
    // pitch.
    sound.PlaySoundPitched("Tap", 1.5f);
    EXPECT_FLOAT_EQ(sound.sourcePool.back()->Pitch(), 1.5f);
}

TEST_F(SoundManagerTest, WithAFullPoolTheSecondSourceLookedAtIsCutOff) {
    SoundManager& sound = Service(3);
    sound.PlaySound("Long");
    sound.PlaySound("Long");
    sound.PlaySound("Long");
    // The queue turns with every search, so the order is copied before the play that is examined.
    const std::vector<AudioSource*> before(sound.sourcePool.begin(), sound.sourcePool.end());
    ASSERT_EQ(Playing(sound).size(), 3u);

    // All three sources are busy. The search passes before[0], before[1], before[2] and before[0]
    // again, then takes before[1], whose Long gives way to Tap.
    sound.PlaySound("Tap");
    AudioSource* second = before[1];
    ASSERT_EQ(second->PlayingOneShots().size(), 1u);
    EXPECT_EQ(second->PlayingOneShots().front()->Name(), "Tap");
    EXPECT_EQ(before[0]->PlayingOneShots().front()->Name(), "Long");
    EXPECT_EQ(before[2]->PlayingOneShots().front()->Name(), "Long");
    // The queue turned once per source looked at (five of them): the next search starts
    // right after the source that was reused.
    EXPECT_EQ(sound.sourcePool.front(), before[2]);
    EXPECT_EQ(sound.sourcePool.back(), second);
}

TEST_F(SoundManagerTest, AFreeSourceIsPreferredOverABusyOne) {
    SoundManager& sound = Service(3);
    sound.PlaySound("Long");
    sound.PlaySound("Tap");
    // Even at its lowest pitch of 0.9 Tap lasts about 0.11 s, while Long needs 0.5 s.
    ctx.StepSeconds(0.2f);  // Tap is over, Long goes on
    sound.PlaySound("Tap");
    // The source with Long is now at the front. It is busy, so the search moves on to the one
    // whose first Tap has ended.
    sound.PlaySound("Tap");
    EXPECT_EQ(Playing(sound).size(), 3u) << "Long was not cut off while a source was free";
}

TEST_F(SoundManagerTest, MutedNothingStartsAndNothingIsLoggedButStopSoundStillStops) {
    SoundManager& sound = Service();
    // With logging on, a missing name would normally warn, so an empty log below shows that mute
    // is tested first.
    sound.logSounds = true;
    sound.PlaySoundContinuous("Hold", false);
    AudioSource* hold = sound.sourcePool.back();
    ASSERT_TRUE(hold->IsPlaying());
    sound.mute = true;
    // The order is kept to show that muted calls do not even turn the queue.
    const std::vector<AudioSource*> order(sound.sourcePool.begin(), sound.sourcePool.end());

    LogCapture log;
    sound.PlaySound("Tap");
    sound.PlaySound("Missing");
    sound.PlaySoundPitched("Tap", 2);
    sound.PlaySoundPitched("Missing", 2);
    sound.PlaySound(sound.FindClip("Tap"), 1);
    sound.PlaySoundContinuous("Long", false);
    sound.PlaySoundDelayed("Tap", 0);
    sound.PlaySoundDelayed("Tap", 0.1f);
    // Runs past the 0.1 s delay but not past the 1 s of Hold, which must still be playing.
    ctx.StepSeconds(0.2f);

    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(std::vector<AudioSource*>(sound.sourcePool.begin(), sound.sourcePool.end()), order);
    EXPECT_EQ(Playing(sound), std::vector<AudioSource*>{hold});
    for (AudioSource* s : sound.sourcePool) EXPECT_FLOAT_EQ(s->Pitch(), 1.0f);

    sound.StopSound("Hold");
    EXPECT_FALSE(hold->IsPlaying());
    EXPECT_EQ(hold->Clip(), nullptr);
}

TEST_F(SoundManagerTest, SoundsAlreadyPlayingGoOnWhenMuted) {
    SoundManager& sound = Service();
    sound.PlaySound("Long");
    sound.mute = true;
    // Long lasts 0.5 s, so it can only be missing after 0.3 s if muting had cut it off.
    ctx.StepSeconds(0.3f);
    EXPECT_EQ(Playing(sound).size(), 1u);
}

TEST_F(SoundManagerTest, TheSoundsPlayedAreRecordedWithTheirTimesAndOnlyTheLatestKept) {
    SoundManager& sound = Service();
    sound.PlaySound("Tap");
    ctx.StepSeconds(0.5f);
    sound.PlaySoundPitched("Hold", 1.2f);
    sound.PlaySound("Nothing");  // no such row: not played, not recorded
    sound.mute = true;
    sound.PlaySound("Tap");  // muted: nothing starts
    sound.mute = false;
    ASSERT_EQ(sound.played.size(), 2u);
    EXPECT_EQ(sound.played[0].name, "Tap");
    EXPECT_EQ(sound.played[1].name, "Hold");
    EXPECT_NEAR(sound.played[1].time - sound.played[0].time, 0.5, 1e-3);

    // Together with the two entries above, this makes kPlayedKept + 12 plays. The 12 oldest are
    // dropped, Tap and Hold among them, so the front entry is a Long. Plays that cut off a busy
    // source count too.
    for (std::size_t i = 0; i < SoundManager::kPlayedKept + 10; ++i) sound.PlaySound("Long");
    EXPECT_EQ(sound.played.size(), SoundManager::kPlayedKept);
    EXPECT_EQ(sound.played.front().name, "Long");
}

TEST_F(SoundManagerTest, PlaySoundDelayedZeroPlaysInTheSameCall) {
    SoundManager& sound = Service();
    sound.PlaySoundDelayed("Tap", 0);
    EXPECT_EQ(Playing(sound).size(), 1u);
    // A negative delay is treated like zero: the sound starts without a frame being stepped.
    sound.PlaySoundDelayed("Tap", -1);
    EXPECT_EQ(Playing(sound).size(), 2u);
}

TEST_F(SoundManagerTest, PlaySoundDelayedPlaysLaterUnlessMutedMeanwhile) {
    SoundManager& sound = Service();
    sound.PlaySoundDelayed("Long", 0.25f);
    ctx.StepSeconds(0.2f);
    EXPECT_TRUE(Playing(sound).empty());
    ctx.StepSeconds(0.1f);
    EXPECT_EQ(Playing(sound).size(), 1u);

    // Mute is set after the request, so it must be looked at again when the delay runs out. Long
    // began about 0.25 s in and ends near 0.75 s, so it is still playing at 0.6 s.
    sound.PlaySoundDelayed("Tap", 0.25f);
    sound.mute = true;
    ctx.StepSeconds(0.3f);
    EXPECT_EQ(Playing(sound).size(), 1u) << "only Long, which is still playing";
    for (AudioSource* s : sound.sourcePool) {
        for (const AudioClipRef& c : s->PlayingOneShots()) EXPECT_NE(c->Name(), "Tap");
    }
}

TEST_F(SoundManagerTest, ADelayedSoundIsDroppedWithTheService) {
    SoundManager& sound = Service();
    sound.PlaySoundDelayed("Tap", 0.1f);
    sound.GetElement().Destroy();
    ctx.StepSeconds(0.3f);  // must not touch the destroyed service
    EXPECT_TRUE(ctx.Ui().FindObjectsOfType<SoundManager>(true).empty());
}

TEST_F(SoundManagerTest, StopSoundStopsTheFirstHoldSoundFromTheFront) {
    SoundManager& sound = Service(3);
    // Each call takes its own source, so the same name can be held twice. The older one ends up
    // nearer the front and is met first by StopSound.
    sound.PlaySoundContinuous("Hold", false);
    AudioSource* first = sound.sourcePool.back();
    sound.PlaySoundContinuous("Hold", false);
    AudioSource* second = sound.sourcePool.back();
    ASSERT_NE(first, second);
    EXPECT_FLOAT_EQ(first->Volume(), 1.0f);

    sound.StopSound("Hold");
    EXPECT_FALSE(first->IsPlaying());
    EXPECT_EQ(first->Clip(), nullptr);
    EXPECT_TRUE(second->IsPlaying());

    // The first source's clip was cleared, so the same name now finds the second one.
    sound.StopSound("Hold");
    EXPECT_FALSE(second->IsPlaying());
}

TEST_F(SoundManagerTest, ContinuousSoundsTakeTheRowVolumeAndRepeatWhenAsked) {
    SoundManager& sound = test::MakeSoundService(ctx, {{"Loop", 0.1f, 0.6f}}, 2);
    sound.PlaySoundContinuous("Loop", true);
    AudioSource* source = sound.sourcePool.back();
    EXPECT_FLOAT_EQ(source->Volume(), 0.6f);
    // Ten times the clip's length: without repeat the source would have fallen silent long before.
    ctx.StepSeconds(1.0f);
    EXPECT_TRUE(source->IsPlaying());
    sound.StopSound("Loop");
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(SoundManagerTest, OneShotsAreNeverStoppedByName) {
    SoundManager& sound = Service();
    sound.PlaySound("Hold");
    // A one-shot does not become the source's current clip, so stopping by name finds nothing to
    // match.
    sound.StopSound("Hold");
    EXPECT_EQ(Playing(sound).size(), 1u);
}

TEST_F(SoundManagerTest, UnknownNamesAndRowsWithoutAClip) {
    SoundManager& sound = Service();
    // A name without a row and a row without a clip must behave alike. PlaySound,
    // PlaySoundContinuous and StopSound stay silent about them by default, PlaySoundPitched warns
    // regardless, and PlaySound warns too once logSounds is on.
    for (const char* name : {"Missing", "Empty"}) {
        LogCapture quiet;
        sound.PlaySound(name);
        sound.PlaySoundContinuous(name, false);
        sound.StopSound(name);
        EXPECT_TRUE(quiet.Lines().empty()) << name;

        LogCapture pitched;
        sound.PlaySoundPitched(name, 1);
        EXPECT_TRUE(pitched.Contains(LogLevel::Warning, std::string("Invalid sound key ") + name));

        sound.logSounds = true;
        LogCapture logged;
        sound.PlaySound(name);
        EXPECT_TRUE(logged.Contains(LogLevel::Warning, std::string("Invalid sound key ") + name));
        // Reset so that the next name starts with the silent case again.
        sound.logSounds = false;
    }
    EXPECT_TRUE(Playing(sound).empty());
}

TEST_F(SoundManagerTest, LogSoundsWritesEachNamedPlay) {
    SoundManager& sound = Service();
    {
        LogCapture log;
        sound.PlaySound("Tap");
        EXPECT_TRUE(log.Lines().empty());
    }
    sound.logSounds = true;
    LogCapture log;
    sound.PlaySound("Tap");
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Play Sound Tap"));
}

TEST_F(SoundManagerTest, PlayingAnyClipKeepsThePitchAndAlwaysLogs) {
    // With a single source, the second play has to reuse the one that holds Tap.
    SoundManager& sound = Service(1);
    sound.PlaySoundPitched("Tap", 1.25f);
    LogCapture log;
    AudioClipRef note = test::MakeClip("note_c5", 0.2f);
    sound.PlaySound(note, 0.5f);
    AudioSource* source = sound.sourcePool.front();
    EXPECT_EQ(source->PlayingOneShots(), std::vector<AudioClipRef>{note}) << "the tap was cut off";
    EXPECT_FLOAT_EQ(source->Pitch(), 1.25f);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Play Sound note_c5"));
    // Samples of 0.5 at a scale of 0.5 give 0.25, so the 0.7 of Tap's row did not stay behind on
    // the source.
    EXPECT_FLOAT_EQ(Level(sound), 0.25f);
}

TEST_F(SoundManagerTest, WithoutADeviceSoundsKeepTimeByFrames) {
    SoundManager& sound = Service();
    ASSERT_FALSE(sound.GetMixer()->DeviceAttached());
    sound.PlaySound("Long");  // 0.5 s
    AudioSource* plain = sound.sourcePool.back();
    sound.PlaySoundPitched("Long", 2);  // 0.25 s
    AudioSource* fast = sound.sourcePool.back();

    // The checks fall at 0.2, 0.3, 0.45 and 0.55 s, on either side of the two expected ends: 0.25
    // s at pitch 2 and 0.5 s at pitch 1.
    ctx.StepSeconds(0.2f);
    EXPECT_TRUE(fast->IsPlaying());
    ctx.StepSeconds(0.1f);
    EXPECT_FALSE(fast->IsPlaying());
    EXPECT_TRUE(plain->IsPlaying());
    ctx.StepSeconds(0.15f);
    EXPECT_TRUE(plain->IsPlaying());
    ctx.StepSeconds(0.1f);
    EXPECT_FALSE(plain->IsPlaying());
}

TEST_F(SoundManagerTest, DuplicateNamesKeepTheFirstRow) {
    // Capturing begins before the service is built, because the duplicate is reported while its
    // lookup is filled.
    LogCapture log;
    SoundManager& sound =
        test::MakeSoundService(ctx, {{"Twice", 0.1f, 0.3f}, {"Twice", 0.1f, 0.9f}}, 2);
    EXPECT_FLOAT_EQ(sound.sounds.at("Twice")->volume, 0.3f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Duplicate sound name Twice"));
}

TEST_F(SoundManagerTest, AServiceAskedForReadsTheTableFromTheAssets) {
    // No service was built in the context here, so asking for the instance has to supply one with
    // its table already read and its pool filled.
    SoundManager* sound = SoundManager::Instance();
    ASSERT_NE(sound, nullptr);
    EXPECT_FALSE(sound->soundClips.empty());
    EXPECT_EQ(static_cast<int>(sound->sourcePool.size()), sound->poolSize);
    EXPECT_NE(sound->FindClip("TapButtonDown"), nullptr);
}

}  // namespace
}  // namespace tells
