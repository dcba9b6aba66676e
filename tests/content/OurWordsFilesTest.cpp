// The players' own categories on disk: one record per category that reads back as written, a
// broken or rule-breaking file set aside beside the others (never lost), and ids never reused.
#include "content/OurWordsFiles.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "content/OurWordsRules.h"
#include "engine/Log.h"
#include "support/TestContext.h"
#include "toolkit/FileIO.h"

namespace tells {
namespace {

namespace fs = std::filesystem;

// Builds a record that keeps the rules at the default of eight words. A smaller count, such as the
// 5 used below, gives one that Save still writes but LoadAll turns away. Words with an odd number
// carry a hint and the others an empty one, so a round trip covers both.
OurWordsRecord Sample(const std::string& name, int count = 8) {
    OurWordsRecord record;
    record.name = name;
    record.emoji = "🦊";
    record.palette = 3;
    record.language = "DE";
    for (int i = 0; i < count; ++i)
        record.words.push_back({"Wort " + std::to_string(i), i % 2 ? "Ein Hinweis" : "", {}});
    return record;
}

class OurWordsFilesTest : public ::testing::Test {
protected:
    // The path lies in the context's data folder, where OurWordsFiles keeps its records too, so a
    // test can look at those files or plant its own beside them.
    fs::path File(const std::string& name) const { return ctx.DataDir() / name; }
    void Write(const std::string& name, const std::string& text) const {
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the next call finds the whole text on disk. Binary mode keeps the bytes as given.
        std::ofstream(File(name), std::ios::binary) << text;
    }

    // The test framework makes a new fixture, and so a new context, for each test. The test of ids
    // counts from 1 and relies on starting in a folder without records.
    test::TestContext ctx;
};

TEST_F(OurWordsFilesTest, ARecordReadsBackAsItWasSaved) {
    OurWordsRecord record = Sample("Zoë's Wörter 🎉");
    // Cyrillic text and an emoji outside the basic plane show that words and hints of several
    // bytes per character survive the trip through JSON.
    record.words[0] = {"Ящик", "Кириллица и 😀", {}};
    ASSERT_TRUE(OurWordsFiles::Save(4, record));
    EXPECT_TRUE(fs::exists(File("ourwords-4.dat")));

    const std::vector<OurWordsFiles::Loaded> loaded = OurWordsFiles::LoadAll();
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].id, 4);
    const OurWordsRecord& back = loaded[0].record;
    EXPECT_EQ(back.name, record.name);
    EXPECT_EQ(back.emoji, record.emoji);
    EXPECT_EQ(back.palette, record.palette);
    EXPECT_EQ(back.language, record.language);
    ASSERT_EQ(back.words.size(), record.words.size());
    for (std::size_t i = 0; i < record.words.size(); ++i) {
        EXPECT_EQ(back.words[i].word, record.words[i].word);
        EXPECT_EQ(back.words[i].hint, record.words[i].hint);
    }
}

TEST_F(OurWordsFilesTest, RecordsLoadByIdAndOtherFilesOfTheFolderAreLeftAlone) {
    // Saving 12 before 3 tells the possible orders apart: by time or by file name as text, 12
    // would come first; only comparing the ids as numbers puts 3 in front.
    ASSERT_TRUE(OurWordsFiles::Save(12, Sample("Twelve")));
    ASSERT_TRUE(OurWordsFiles::Save(3, Sample("Three")));
    // The history has a valid id but is not a record, and the next file ends like a record but has
    // no number. Both must be passed over, and the second must not be set aside as broken either.
    Write("ourwords-7-history", "{}");
    Write("ourwords-x.dat", "{}");
    Write("notes.txt", "hello");
    const std::vector<OurWordsFiles::Loaded> loaded = OurWordsFiles::LoadAll();
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0].record.name, "Three");
    EXPECT_EQ(loaded[1].record.name, "Twelve");
    EXPECT_TRUE(fs::exists(File("notes.txt")));
    EXPECT_TRUE(fs::exists(File("ourwords-x.dat")));
}

TEST_F(OurWordsFilesTest, ABrokenFileIsSetAsideAndTheOthersStillLoad) {
    ASSERT_TRUE(OurWordsFiles::Save(1, Sample("Kept")));
    // The text stops inside a key, as a write cut short would leave it, so it cannot be parsed at
    // all.
    Write("ourwords-2.dat", "{\"type\": \"OurWords\", \"version\": 1, \"data\": {\"na");
    LogCapture log;
    const std::vector<OurWordsFiles::Loaded> loaded = OurWordsFiles::LoadAll();
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0].record.name, "Kept");
    EXPECT_FALSE(fs::exists(File("ourwords-2.dat")));
    ASSERT_TRUE(fs::exists(File("ourwords-2.dat.unreadable-1")));
    std::ifstream kept(File("ourwords-2.dat.unreadable-1"));
    // Comparing the bytes shows that the file was only renamed: what could still be rescued by
    // hand is all there.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}),
              "{\"type\": \"OurWords\", \"version\": 1, \"data\": {\"na");
    EXPECT_TRUE(log.Contains("ourwords-2.dat"));
}

TEST_F(OurWordsFilesTest, ARecordThatBreaksTheRulesIsSetAsideWithTheRuleItBreaks) {
    // Save succeeds with five words although the least is eight. The rules are applied on loading,
    // so a caller of Save has to check the record itself.
    ASSERT_TRUE(OurWordsFiles::Save(1, Sample("Too few", 5)));
    LogCapture log;
    EXPECT_TRUE(OurWordsFiles::LoadAll().empty());
    EXPECT_TRUE(fs::exists(File("ourwords-1.dat.unreadable-1")));
    EXPECT_TRUE(log.Contains("OurWordsTooFewWords"));
}

TEST_F(OurWordsFilesTest, TwoRecordsOfOneNameBothLoadTheLaterWithANumber) {
    ASSERT_TRUE(OurWordsFiles::Save(1, Sample("Kites")));
    // The names differ only in case and so count as the same. The record with the higher id gets
    // the number and keeps its own spelling, so neither category is dropped.
    ASSERT_TRUE(OurWordsFiles::Save(2, Sample("kites")));
    const std::vector<OurWordsFiles::Loaded> loaded = OurWordsFiles::LoadAll();
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0].record.name, "Kites");
    EXPECT_EQ(loaded[1].record.name, "kites 2");
}

TEST_F(OurWordsFilesTest, AFieldOfANewerBuildIsKeptWhenTheRecordIsSavedAgain) {
    nlohmann::json data;
    OurWordsRecord record = Sample("Newer");
    FileIO::WriteFields(record, data);
    // Unknown fields are planted at two levels, in the record and inside its first word, because
    // each level has to carry its own extras through the load and the save.
    data["stickers"] = {"🌟", "🚀"};
    data["words"][0]["votes"] = 3;
    ASSERT_TRUE(FileIO::SaveRecord("ourwords-5.dat", "OurWords", 2, data));

    std::vector<OurWordsFiles::Loaded> loaded = OurWordsFiles::LoadAll();
    ASSERT_EQ(loaded.size(), 1u);
    loaded[0].record.name = "Renamed";
    ASSERT_TRUE(OurWordsFiles::Save(5, loaded[0].record));

    std::ifstream in(File("ourwords-5.dat"));
    const nlohmann::json saved = nlohmann::json::parse(in);
    // The file was written as version 2, and saving the renamed record must not lower that number.
    EXPECT_EQ(saved["version"], 2);
    EXPECT_EQ(saved["data"]["name"], "Renamed");
    EXPECT_EQ(saved["data"]["stickers"], data["stickers"]);
    EXPECT_EQ(saved["data"]["words"][0]["votes"], 3);
}

TEST_F(OurWordsFilesTest, IdsAreNeverReusedEvenForFilesSetAsideOrRemoved) {
    EXPECT_EQ(OurWordsFiles::NextId(), 1);
    ASSERT_TRUE(OurWordsFiles::Save(1, Sample("One")));
    EXPECT_EQ(OurWordsFiles::NextId(), 2);
    Write("ourwords-6.dat.unreadable-1", "broken");
    // The next id is one above the highest number found on any of these files, with gaps left
    // open: 3 to 5 are free here, yet a set-aside 6 gives 7, and a lone history 9 gives 10.
    // History files are named by id, so a reused id would hand a new category the history of an
    // old one.
    EXPECT_EQ(OurWordsFiles::NextId(), 7);
    Write("ourwords-9-history", "{}");
    EXPECT_EQ(OurWordsFiles::NextId(), 10);
}

TEST_F(OurWordsFilesTest, RemovingARecordRemovesItsHistoryToo) {
    ASSERT_TRUE(OurWordsFiles::Save(2, Sample("Gone")));
    Write("ourwords-2-history", "{}");
    ASSERT_TRUE(OurWordsFiles::Remove(2));
    EXPECT_FALSE(fs::exists(File("ourwords-2.dat")));
    EXPECT_FALSE(fs::exists(File("ourwords-2-history")));
    // Remove reports whether the files are gone, not whether it deleted something, so calling it
    // twice is fine.
    EXPECT_TRUE(OurWordsFiles::Remove(2)) << "removing what is gone is no fault";
}

}  // namespace
}  // namespace tells
