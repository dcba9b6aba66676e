/*
 * Checks how a JSON sound table becomes rows for the sound service, using files written to a
 * temporary directory. Loading reads names, settings and file references, while the audio is
 * decoded when a row's clip is first asked for. The tests therefore look at a row's sound field to
 * see whether decoding has happened, and call Sound() to make it happen. Captured logs pin down
 * how many messages each kind of bad input causes and at which of the two stages.
 */
#include "toolkit/sound/SoundTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Element.h"
#include "engine/Interface.h"
#include "engine/Log.h"
#include "support/TestContext.h"

namespace tells {
namespace {

class SoundTableTest : public ::testing::Test {
protected:
    test::TempDir dir;

    void Write(const std::string& name, const std::string& text) {
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before the loader opens it. Binary mode keeps the text byte for byte as given.
        std::ofstream(dir.Path() / name, std::ios::binary) << text;
    }
    // A valid WAV of three 16-bit mono samples.
    void WriteWav(const std::string& name) {
        const std::uint8_t bytes[] = {'R', 'I', 'F',  'F',  42, 0, 0, 0, 'W', 'A', 'V', 'E',  'f',
                                      'm', 't', ' ',  16,   0,  0, 0, 1, 0,   1,   0,   0x44, 0xAC,
                                      0,   0,   0x88, 0x58, 1,  0, 2, 0, 16,  0,   'd', 'a',  't',
                                      'a', 6,   0,    0,    0,  1, 0, 2, 0,   3,   0};
        std::ofstream(dir.Path() / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes), sizeof bytes);
    }
};

TEST_F(SoundTableTest, ReadsRowsAndSettings) {
    WriteWav("tap.wav");
    Write("sounds.json", R"({"poolSize": 5, "logSounds": true, "sounds": [
        {"name": "Tap", "file": "tap.wav", "volume": 0.7, "pitchVariance": 0.05},
        {"name": "Plain", "file": "tap.wav"}]})");
    LogCapture log;
    const SoundTable table = LoadSoundTable(dir.Path() / "sounds.json");
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(table.poolSize, 5);
    EXPECT_TRUE(table.logSounds);
    ASSERT_EQ(table.soundClips.size(), 2u);
    auto& tap = *table.soundClips[0];
    EXPECT_EQ(tap.name, "Tap");
    EXPECT_FALSE(tap.sound) << "decoded when first played, not when the table is read";
    // Sound() decodes on the first call, whereas the field checked above just shows what is
    // already held.
    ASSERT_TRUE(tap.Sound());
    EXPECT_EQ(tap.Sound()->SampleCount(), 3u);
    EXPECT_EQ(tap.Sound()->SampleRate(), 44100);
    EXPECT_FLOAT_EQ(tap.volume, 0.7f);
    EXPECT_FLOAT_EQ(tap.pitchVariance, 0.05f);
    // The second row leaves out volume and pitchVariance, so these are the defaults.
    EXPECT_FLOAT_EQ(table.soundClips[1]->volume, 1.0f);
    EXPECT_FLOAT_EQ(table.soundClips[1]->pitchVariance, 0.0f);
}

TEST_F(SoundTableTest, TheServiceDecodesASoundWhenItFirstPlaysIt) {
    WriteWav("tap.wav");
    WriteWav("pop.wav");
    Write("sounds.json", R"({"sounds": [{"name": "Tap", "file": "tap.wav"},
                                        {"name": "Pop", "file": "pop.wav"}]})");
    test::TestContext ctx;
    auto element = std::make_unique<Element>("Sound");
    SoundManager& sound = element->AddComponent<SoundManager>();
    // Without a table file the service keeps the rows assigned on the next line.
    sound.tableFile.clear();
    sound.soundClips = LoadSoundTable(dir.Path() / "sounds.json").soundClips;
    ctx.Ui().Root().AddChild(std::move(element));
    // A frame passes so that start-up has run; building the lookup must not decode anything.
    ctx.StepFrames(1);
    ASSERT_EQ(sound.soundClips.size(), 2u);
    EXPECT_FALSE(sound.soundClips[0]->sound);
    EXPECT_FALSE(sound.soundClips[1]->sound);

    sound.PlaySound("Tap");
    EXPECT_TRUE(sound.soundClips[0]->sound) << "played, so decoded";
    EXPECT_FALSE(sound.soundClips[1]->sound) << "never played, never read";
}

TEST_F(SoundTableTest, AMissingOrBrokenWavIsARowWithoutAClipAndOneWarning) {
    Write("broken.wav", "RIFF....WAVEnonsense");
    Write("sounds.json", R"({"sounds": [{"name": "Broken", "file": "broken.wav"},
                                        {"name": "Gone", "file": "gone.wav"}]})");
    LogCapture log;
    const SoundTable table = LoadSoundTable(dir.Path() / "sounds.json");
    ASSERT_EQ(table.soundClips.size(), 2u);
    // At load time the missing gone.wav has been reported, but broken.wav exists and its contents
    // have not been looked at yet.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "a file that is not there is found at once";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "gone.wav"));
    // The first round decodes broken.wav and adds the second warning. The second round adds none,
    // so a failure is remembered rather than tried and reported again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_FALSE(table.soundClips[0]->Sound());
        EXPECT_FALSE(table.soundClips[1]->Sound());
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 2) << "one warning each, however often they are asked";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "broken.wav"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "gone.wav"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(SoundTableTest, AMissingOrBrokenTableIsEmptyWithOneError) {
    Write("text.json", "this is not json");
    Write("wrong.json", R"({"rows": []})");
    Write("array.json", R"([1, 2, 3])");
    // Four ways to fail: no file, text that is not JSON, an object without a sounds list, and a
    // root that is not an object. All end in the same default table with pool size 8.
    for (const char* name : {"absent.json", "text.json", "wrong.json", "array.json"}) {
        LogCapture log;
        const SoundTable table = LoadSoundTable(dir.Path() / name);
        EXPECT_TRUE(table.soundClips.empty()) << name;
        EXPECT_EQ(table.poolSize, 8) << name;
        EXPECT_EQ(log.Count(LogLevel::Error), 1) << name;
        // The single error is the whole log, with no warnings beside it.
        EXPECT_EQ(log.Lines().size(), 1u) << name;
    }
}

TEST_F(SoundTableTest, RowsWithoutANameAreSkippedAndOddValuesFallBack) {
    WriteWav("tap.wav");
    Write("sounds.json", R"({"poolSize": 100000, "sounds": [
        {"file": "tap.wav"}, 7, {"name": "Odd", "file": "tap.wav", "volume": "loud"}, {"name": "NoFile"}]})");
    LogCapture log;
    const SoundTable table = LoadSoundTable(dir.Path() / "sounds.json");
    // The requested 100000 is cut down to the limit and costs one of the warnings counted below.
    EXPECT_EQ(table.poolSize, SoundTable::kMaxPoolSize);
    // The object without a name and the bare 7 are dropped. NoFile has a name, so it stays as a
    // row without a clip.
    ASSERT_EQ(table.soundClips.size(), 2u);
    EXPECT_EQ(table.soundClips[0]->name, "Odd");
    // A volume of the wrong type becomes 1 and adds no warning to the four.
    EXPECT_FLOAT_EQ(table.soundClips[0]->volume, 1.0f);
    EXPECT_FALSE(table.soundClips[1]->Sound());
    EXPECT_EQ(log.Count(LogLevel::Warning),
              4);  // two nameless rows, the pool size, the row without a file
}

}  // namespace
}  // namespace tells
