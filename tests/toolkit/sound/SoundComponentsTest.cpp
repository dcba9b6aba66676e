/*
 * Checks the components that turn pointer events, element start-up and list positions into calls
 * on the sound service. Most tests drive a component and then read the service's source pool for
 * the names of the one-shots still sounding. Time is simulated: the context steps seconds or
 * frames, and clips end or delayed notes begin as it passes. The service is built before the
 * components that look up clips in it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Log.h"
#include "support/TestContext.h"
#include "toolkit/sound/ListMelody.h"
#include "toolkit/sound/SoundManager.h"
#include "toolkit/sound/SoundNames.h"
#include "toolkit/sound/SoundTestService.h"
#include "toolkit/sound/SoundTrigger.h"
#include "toolkit/sound/TapButtonSounds.h"

namespace tells {
namespace {

class SoundComponentsTest : public ::testing::Test {
protected:
    // Declared before sound because members are initialised in declaration order and building the
    // service needs the context.
    test::TestContext ctx;
    SoundManager& sound = test::MakeSoundService(ctx,
                                                 {{"TapButtonDown", 0.1f},
                                                  {"TapButtonUp", 0.1f},
                                                  {"Click", 0.1f},
                                                  {"Right", 0.3f},
                                                  {"Wrong", 0.3f},
                                                  {"Hold", 1.0f}},
                                                 4);

    // Names of the one-shots playing anywhere in the pool, in pool order.
    std::vector<std::string> Heard() const {
        // A source moves to the back of the pool when it is used, so while sources are free this
        // order is also the order of playing. Clips started with PlaySoundContinuous are not
        // one-shots and do not show up here.
        std::vector<std::string> out;
        for (AudioSource* s : sound.sourcePool) {
            for (const AudioClipRef& c : s->PlayingOneShots()) out.push_back(c->Name());
        }
        return out;
    }
};

TEST_F(SoundComponentsTest, TapButtonSoundsPlayTheDefaultsOrTheOverrides) {
    auto& plain = ctx.Ui().Root().CreateChild("Plain").AddComponent<TapButtonSounds>();
    plain.OnPointerDown({});
    EXPECT_EQ(Heard(), std::vector<std::string>{"TapButtonDown"});
    plain.OnPointerUp({});
    EXPECT_EQ(Heard(), (std::vector<std::string>{"TapButtonDown", "TapButtonUp"}));

    // The defaults last 0.1 s, so after 0.2 s they are gone from Heard() and cannot mix with the
    // second half.
    ctx.StepSeconds(0.2f);
    auto& custom = ctx.Ui().Root().CreateChild("Custom").AddComponent<TapButtonSounds>();
    // One override is set; the release must still fall back to its default.
    custom.overrideDownSound = "Click";
    custom.OnPointerDown({});
    custom.OnPointerUp({});
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Click", "TapButtonUp"}));
}

TEST_F(SoundComponentsTest, ASoundTriggerPlaysOnStartOnlyWhenAsked) {
    // Both elements are set up while detached, so their fields are in place before the frame that
    // starts them.
    auto e = std::make_unique<Element>("Trigger");
    auto& trigger = e->AddComponent<SoundTrigger>();
    trigger.clipName = "Click";
    trigger.triggerOnStart = true;
    auto quiet = std::make_unique<Element>("Quiet");
    quiet->AddComponent<SoundTrigger>().clipName = "Right";
    ctx.Ui().Root().AddChild(std::move(e));
    ctx.Ui().Root().AddChild(std::move(quiet));
    ctx.StepFrames(1);
    EXPECT_EQ(Heard(), std::vector<std::string>{"Click"});
}

TEST_F(SoundComponentsTest, ASoundTriggerForwardsNamesAndPitches) {
    auto& trigger = ctx.Ui().Root().CreateChild("Trigger").AddComponent<SoundTrigger>();
    trigger.clipName = "Click";
    trigger.TriggerPitched(0.5f);
    EXPECT_FLOAT_EQ(sound.sourcePool.back()->Pitch(), 0.5f);

    trigger.PlaySoundContinuous("Hold");
    AudioSource* hold = sound.sourcePool.back();
    // A continuous sound becomes the source's current clip, which is how it can be found and
    // stopped by name later.
    EXPECT_EQ(hold->Clip(), sound.FindClip("Hold"));
    EXPECT_FALSE(hold->Repeat());
    trigger.StopSoundContinuous("Hold");
    EXPECT_FALSE(hold->IsPlaying());

    trigger.PlaySound("Wrong");
    // No time has been stepped, so Click is still sounding beside Wrong.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Click", "Wrong"}));
}

// A reveal trigger chooses its name when it fires.
class ChoosingTrigger : public SoundTrigger {
public:
    bool right = false;
    void Trigger() override { PlaySound(right ? "Right" : "Wrong"); }
};

TEST_F(SoundComponentsTest, ADerivedTriggerChoosesItsOwnName) {
    auto& trigger = ctx.Ui().Root().CreateChild("Reveal").AddComponent<ChoosingTrigger>();
    trigger.right = true;
    // The call goes through the base type to show that the override is reached by virtual
    // dispatch.
    SoundTrigger& base = trigger;
    base.Trigger();
    EXPECT_EQ(Heard(), std::vector<std::string>{"Right"});
}

class ListMelodyTest : public SoundComponentsTest {
protected:
    // Base class members are initialised first, so the service already exists when this component
    // is added.
    ListMelody& melody = ctx.Ui().Root().CreateChild("List").AddComponent<ListMelody>();

    // Replaces the scale with note0, note1 and so on, each 0.3 s long.
    void UseNotes(int count) {
        melody.sounds.clear();
        for (int i = 0; i < count; ++i)
            melody.sounds.push_back(test::MakeClip("note" + std::to_string(i), 0.3f));
    }
    std::string Chosen(int index, int count) {
        // ChooseNote may return null, which the tests read as "none".
        AudioClipRef c = melody.ChooseNote(index, count);
        return c ? c->Name() : "none";
    }
};

TEST_F(ListMelodyTest, ChoosesFromTheMelodyOfTheListsLengthOrClimbsTheScale) {
    UseNotes(5);
    // A melody is picked by its length, and its entries are indexes into sounds. With count 2,
    // index 1 reads entry 2 of {4, 2} and gives note2. Without a usable entry the list index
    // itself picks the note, held within the scale: 7 becomes note4 and -1 becomes note0.
    melody.melodies = {{{4, 2}}, {{0, 4, 2}}, {{1, 1, 1}}};
    struct Case {
        int index, count;
        const char* note;
    };
    for (Case c :
         {Case{0, 3, "note0"}, Case{1, 3, "note4"}, Case{2, 3, "note2"},  // the first melody of 3
          Case{1, 2, "note2"},                                            // the melody of 2
          Case{3, 3, "note3"},                                            // past the melody's end
          Case{2, 4, "note2"}, Case{7, 4, "note4"},                       // no melody of 4
          Case{-1, 4, "note0"}}) {
        EXPECT_EQ(Chosen(c.index, c.count), c.note) << c.index << " of " << c.count;
    }
}

TEST_F(ListMelodyTest, ANoteOutsideTheScaleIsSkippedWithAWarning) {
    UseNotes(2);
    // Entry 5 lies outside a scale of two notes. Unlike a climbing index it is not clamped, so no
    // note is returned.
    melody.melodies = {{{0, 5}}};
    LogCapture log;
    EXPECT_EQ(Chosen(1, 2), "none");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "5"));
    UseNotes(0);
    EXPECT_EQ(Chosen(0, 2), "none");
}

TEST_F(ListMelodyTest, PlaysTheNoteAtItsVolumeAfterItsDelay) {
    UseNotes(3);
    melody.volume = 0.5f;
    melody.Play(1, 3);
    EXPECT_EQ(Heard(), std::vector<std::string>{"note1"});
    float frame[2] = {0, 0};
    sound.GetMixer()->Mix(frame, 1, 2);
    // The clip's samples are 0.5 and the volume is 0.5, giving 0.25.
    EXPECT_FLOAT_EQ(frame[0], 0.25f);

    ctx.StepSeconds(0.5f);
    melody.delay = 0.2f;
    melody.Play(2, 3);
    EXPECT_TRUE(Heard().empty());
    // The note starts 0.2 s in and lasts 0.3 s, so it is still sounding at 0.25 s.
    ctx.StepSeconds(0.25f);
    EXPECT_EQ(Heard(), std::vector<std::string>{"note2"});
}

TEST_F(ListMelodyTest, ADelayedNoteIsDroppedWithItsList) {
    UseNotes(3);
    melody.delay = 0.2f;
    melody.Play(0, 3);
    melody.GetElement().Destroy();
    // Had the note survived, it would have started at 0.2 s and still be heard at 0.3 s.
    ctx.StepSeconds(0.3f);
    EXPECT_TRUE(Heard().empty());
}

TEST(ListMelodyDefaultsTest, TheNotesDefaultToTheTablesListNotes) {
    test::TestContext ctx;
    std::vector<test::Row> rows;
    for (std::string_view name : SoundNames::kListNotes) rows.push_back({std::string(name), 0.2f});
    SoundManager& sound = test::MakeSoundService(ctx, rows, 2);
    auto& melody = ctx.Ui().Root().CreateChild("List").AddComponent<ListMelody>();
    // Stops the test on a size mismatch, before the loop indexes kListNotes by the melody's size.
    ASSERT_EQ(melody.sounds.size(), SoundNames::kListNotes.size());
    for (std::size_t i = 0; i < melody.sounds.size(); ++i) {
        EXPECT_EQ(melody.sounds[i], sound.FindClip(SoundNames::kListNotes[i]));
    }
}

}  // namespace
}  // namespace tells
