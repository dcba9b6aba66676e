// tells --import-words FILE through the real binary: a word list becomes a saved category that
// the next launch lists, a second import of the same list gets a name of its own, and a list
// that cannot be kept leaves the data folder as it was with a clear message.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "content/OurWordsFiles.h"
#include "support/RunBinary.h"
#include "support/TestContext.h"

namespace tells {
namespace {

namespace fs = std::filesystem;

class ImportWordsTest : public ::testing::Test {
protected:
    fs::path List(const std::string& name, const std::string& text) {
        const fs::path file = lists.Path() / name;
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }
    test::BinaryRun Import(const fs::path& file) {
        return test::RunBinary({"--import-words", file.string(), "--lang", "EN_US"},
                               {.dataDir = data.Path()});
    }
    /// The records the game would load from the data folder.
    std::vector<OurWordsFiles::Loaded> Saved() {
        test::TestContext ctx;
        ctx.Context().MutableConfig().dataDir = data.Path();
        return OurWordsFiles::LoadAll();
    }

    test::TempDir lists;
    test::TempDir data;
};

TEST_F(ImportWordsTest, AListBecomesASavedCategoryNamedAfterItsFile) {
    const fs::path file = List("Family words.txt",
                               "Grandma's lasagne | Sunday lunch\r\nBiscuit\nThe blue door\n"
                               "Кирилл\n王小明\nRoad trip\nCamping\n🎉 Party\nbiscuit\n");
    const test::BinaryRun run = Import(file);
    ASSERT_EQ(run.exitCode, 0) << run.Output();
    EXPECT_NE(run.standardOutput.find("Added \"Family words\": 8 words, 1 lines left out"),
              std::string::npos)
        << run.Output();
    const auto saved = Saved();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].record.name, "Family words");
    EXPECT_EQ(saved[0].record.language, "EN_US");
    ASSERT_EQ(saved[0].record.words.size(), 8u);
    EXPECT_EQ(saved[0].record.words[0].hint, "Sunday lunch");

    const test::BinaryRun again = Import(file);
    ASSERT_EQ(again.exitCode, 0) << again.Output();
    const auto both = Saved();
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[1].record.name, "Family words 2");
}

TEST_F(ImportWordsTest, AListThatCannotBeKeptChangesNothing) {
    const struct {
        const char* what;
        fs::path file;
        const char* says;
    } cases[] = {
        {"too few words", List("short.txt", "Kite\nBoat\n"), "Add at least 8 words to play."},
        {"not text", List("picture.txt", std::string("\x89PNG\r\n\x1a\n\xff\xfe\x00", 11)),
         "That file is not a text file of words."},
        {"no such file", lists.Path() / "missing.txt", "That file could not be opened."},
    };
    for (const auto& c : cases) {
        const test::BinaryRun run = Import(c.file);
        EXPECT_EQ(run.exitCode, 1) << c.what << ": " << run.Output();
        EXPECT_NE(run.standardError.find(c.says), std::string::npos)
            << c.what << ": " << run.Output();
    }
    EXPECT_TRUE(Saved().empty());
}

}  // namespace
}  // namespace tells
