/*
 * Checks which sounds a hold button plays as it is pressed, released early or late, held to
 * completion, muted or destroyed. The fixture puts the button and its sound component on one
 * element, feeds both the same pointer events, and reads the result from the sources in the sound
 * service's pool. Time moves only through Frames, so each test decides how long a press lasts.
 */
#include "toolkit/buttons/HoldButtonSounds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Element.h"
#include "support/TestContext.h"
#include "toolkit/buttons/HoldButton.h"
#include "toolkit/sound/SoundTestService.h"

namespace tells {
namespace {

// At 0.01 s a frame, frame counts read as hundredths of a second.
constexpr float kDt = 0.01f;

class HoldButtonSoundsTest : public ::testing::Test {
protected:
    HoldButtonSoundsTest() {
        auto e = std::make_unique<Element>("Hold");
        button = &e->AddComponent<HoldButton>();
        button->holdTime = 1;
        sounds = &e->AddComponent<HoldButtonSounds>();
        element = &ctx.Ui().Root().AddChild(std::move(e));
        Frames(1);
    }

    void Frames(int n) { ctx.StepFrames(n, kDt); }
    // The pointer goes down and up on the element; both handlers see it, as the input does.
    void Down() {
        button->OnPointerDown({});
        sounds->OnPointerDown({});
    }
    void Up() {
        button->OnPointerUp({});
        sounds->OnPointerUp({});
    }
    // Searches the whole pool, so a test need not know which source was picked for the clip.
    int OneShots(const std::string& name) const {
        int n = 0;
        for (AudioSource* s : sound.sourcePool) {
            for (const AudioClipRef& c : s->PlayingOneShots()) n += c->Name() == name ? 1 : 0;
        }
        return n;
    }
    // The hold sound is the source's own clip and not a one-shot, so OneShots would not find it.
    bool HoldSoundRuns() const {
        for (AudioSource* s : sound.sourcePool) {
            if (s->Clip() && s->Clip()->Name() == "HoldButtonContinuous" && s->IsPlaying())
                return true;
        }
        return false;
    }

    test::TestContext ctx;
    // Declared after ctx because its initializer needs the context to exist already.
    SoundManager& sound = test::MakeSoundService(
        ctx, {{"HoldButtonDown", 2}, {"HoldButtonUp", 2}, {"HoldButtonContinuous", 2}}, 6);
    Element* element = nullptr;
    HoldButton* button = nullptr;
    HoldButtonSounds* sounds = nullptr;
};

TEST_F(HoldButtonSoundsTest, APressPlaysThePressSoundAndStartsTheHoldSound) {
    Down();
    EXPECT_EQ(OneShots("HoldButtonDown"), 1);
    EXPECT_TRUE(HoldSoundRuns());
    EXPECT_EQ(OneShots("HoldButtonUp"), 0);
}

TEST_F(HoldButtonSoundsTest, AQuickReleaseSoundsAtTheShortestIntervalAfterThePress) {
    Down();
    Frames(4);  // released 0.04 s after the press
    Up();
    EXPECT_EQ(OneShots("HoldButtonUp"), 0);
    EXPECT_TRUE(HoldSoundRuns());
    // The release sound is due 0.1 s after the press. These five frames reach 0.09 s, and the two
    // after them reach 0.11 s.
    Frames(5);
    EXPECT_EQ(OneShots("HoldButtonUp"), 0) << "0.05 s after the release";
    Frames(2);
    EXPECT_EQ(OneShots("HoldButtonUp"), 1) << "0.06 s after the release";
    EXPECT_FALSE(HoldSoundRuns());
}

TEST_F(HoldButtonSoundsTest, ALateReleaseSoundsAtOnce) {
    Down();
    // Half a second is well past the shortest interval, so the sound is expected within the Up
    // call itself, with no frame stepped.
    Frames(50);
    Up();
    EXPECT_EQ(OneShots("HoldButtonUp"), 1);
    EXPECT_FALSE(HoldSoundRuns());
}

TEST_F(HoldButtonSoundsTest, ACompletedHoldSoundsItsReleaseAtCompletionOnly) {
    Down();
    // One frame more than the 100 that fill the hold, as slack for rounding in the summed frame
    // times.
    Frames(101);
    ASSERT_TRUE(button->HoldCompleted());
    EXPECT_EQ(OneShots("HoldButtonUp"), 1);
    EXPECT_FALSE(HoldSoundRuns());
    Up();
    // Long enough for a delayed second release sound to show up, if one had been scheduled.
    Frames(20);
    EXPECT_EQ(OneShots("HoldButtonUp"), 1) << "lifting the finger afterwards plays nothing more";
}

TEST_F(HoldButtonSoundsTest, MutedNothingStartsButTheReleaseStillStopsARunningHoldSound) {
    Down();  // the hold sound runs
    // Muted only after the press, so that a hold sound is already running and has to be stopped.
    sound.mute = true;
    Frames(20);
    Up();
    EXPECT_FALSE(HoldSoundRuns());
    EXPECT_EQ(OneShots("HoldButtonUp"), 0);

    Frames(20);
    Down();
    // The first press's one-shot is still listed as playing 0.4 s later, which is why the count is
    // 1 and not 0.
    EXPECT_EQ(OneShots("HoldButtonDown"), 1) << "only the press from before the mute";
    EXPECT_FALSE(HoldSoundRuns());
}

TEST_F(HoldButtonSoundsTest, OverridesNameTheSoundsWhenTheyPlay) {
    sounds->overrideUpSound = "HoldButtonDown";
    Down();
    Frames(2);
    Up();
    // Had the name been fixed at the release, HoldButtonDown would be counted twice and
    // HoldButtonUp not at all.
    sounds->overrideUpSound.clear();  // read when the release sounds
    Frames(12);
    EXPECT_EQ(OneShots("HoldButtonUp"), 1);
    EXPECT_EQ(OneShots("HoldButtonDown"), 1);
}

TEST_F(HoldButtonSoundsTest, AReleaseDueAfterTheButtonIsGoneStillStopsTheHoldSound) {
    Down();
    Frames(2);
    Up();
    // Only 0.02 s after the press, so the release sound is still waiting when the element goes.
    element->Destroy();
    Frames(20);  // the pending release must not touch the freed component (ASan checks)
    EXPECT_FALSE(HoldSoundRuns());
    EXPECT_EQ(OneShots("HoldButtonUp"), 1);
}

}  // namespace
}  // namespace tells
