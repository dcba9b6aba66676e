/*
 * Checks saving a record to the data folder and loading it back. A record is stored as JSON with
 * its type name beside its data, and a load gives nothing unless the file can be read, parses and
 * names the expected type. The folder comes from the current application context, so each test
 * creates one before it calls the file functions. Further tests cover failed saves, which must
 * keep the old record and must not flood the log, and the preparation of the folder at the start.
 */
#include "toolkit/FileIO.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "engine/Log.h"
#include "support/TestContext.h"
#include "support/Unprivileged.h"

namespace tells {

// Describes itself through a field list. The initial values matter: a field absent from the file
// keeps them, so a label that was not stored reads "none".
struct SampleRecord {
    static constexpr const char* kRecordType = "SampleRecord";
    int count = 0;
    std::string label = "none";
    static constexpr auto Fields() {
        return std::tuple{RecordField{"count", &SampleRecord::count},
                          RecordField{"label", &SampleRecord::label}};
    }
};

// Writes the same keys as the record above under another type name, so a load that compared only
// the fields would accept it.
struct OtherRecord {
    static constexpr const char* kRecordType = "OtherRecord";
    int value = 0;
};
// Both conversion functions stand in the namespace of the record, because the JSON library finds
// them by argument-dependent lookup.
void to_json(nlohmann::json& j, const OtherRecord& r) {
    j = {{"count", r.value}, {"label", "x"}};
}
void from_json(const nlohmann::json& j, OtherRecord& r) {
    j.at("count").get_to(r.value);
}

namespace {

// The temporary stream is closed at the end of the statement, so the whole text is in the file
// before a test loads it.
void WriteText(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

TEST(FileIOTest, SavesAndLoadsAWholeRecord) {
    test::TestContext ctx;
    ASSERT_TRUE(FileIO::SaveFile("sample.dat", SampleRecord{3, "Ann"}));
    auto loaded = FileIO::LoadFile<SampleRecord>("sample.dat");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->count, 3);
    EXPECT_EQ(loaded->label, "Ann");
    // The distance between the iterators counts the folder's entries; a temporary file left by the
    // save would make it 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(ctx.DataDir()),
                            std::filesystem::directory_iterator()),
              1)
        << "nothing but the record is left in the folder";
}

TEST(FileIOTest, MissingBrokenOrForeignFilesLoadAsNone) {
    test::TestContext ctx;
    EXPECT_FALSE(FileIO::LoadFile<SampleRecord>("missing.dat"));

    WriteText(ctx.DataDir() / "garbage.dat", "\x01\x02 not json {{{");
    EXPECT_FALSE(FileIO::LoadFile<SampleRecord>("garbage.dat"));

    WriteText(ctx.DataDir() / "truncated.dat",
              R"({"type": "SampleRecord", "data": {"count": 3, "lab)");
    EXPECT_FALSE(FileIO::LoadFile<SampleRecord>("truncated.dat"));

    ASSERT_TRUE(FileIO::SaveFile("other.dat", OtherRecord{5}));
    EXPECT_FALSE(FileIO::LoadFile<SampleRecord>("other.dat")) << "same fields, other record type";

    // The name exists but belongs to a folder, so a check for existence alone would not be enough.
    std::filesystem::create_directory(ctx.DataDir() / "folder.dat");
    EXPECT_FALSE(FileIO::LoadFile<SampleRecord>("folder.dat"));
}

TEST(FileIOTest, AMissingFieldReadsAsItsDefault) {
    test::TestContext ctx;
    WriteText(ctx.DataDir() / "partial.dat",
              R"({"type": "SampleRecord", "version": 1, "data": {"count": 3}})");
    auto loaded = FileIO::LoadFile<SampleRecord>("partial.dat");
    ASSERT_TRUE(loaded) << "a file written before a field existed still loads";
    EXPECT_EQ(loaded->count, 3);
    EXPECT_EQ(loaded->label, "none");
}

TEST(FileIOTest, AFailedSaveIsReportedOnceAndKeepsTheOldRecord) {
    test::TempDir dir;
    // Root may write in spite of the permission bits, so as root the failure wanted here would not
    // occur.
    test::RunWithoutPrivileges(dir.Path(), [&] {
        AppConfig config;
        config.dataDir = dir.Path();
        AppContext ctx(config);
        ASSERT_TRUE(FileIO::SaveFile("sample.dat", SampleRecord{1, "old"}));
        // Without write permission no file can be created or replaced in the folder, while read
        // and search permission still let the old record be loaded.
        std::filesystem::permissions(
            dir.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        LogCapture log;
        // Ten saves fail in this loop, five for each of two names, and still only one warning is
        // expected, because the fault lies with the folder and not with a file.
        for (int i = 0; i < 5; ++i) {
            const SaveResult result = FileIO::SaveFile("sample.dat", SampleRecord{2, "new"});
            EXPECT_FALSE(result);
            EXPECT_TRUE(result.folderFault);
            EXPECT_NE(result.error.find("Permission denied"), std::string::npos) << result.error;
            EXPECT_FALSE(FileIO::SaveFile("other.dat", SampleRecord{}));
        }
        EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "an unwritable folder is said once";
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "Could not save sample.dat"));
        EXPECT_EQ(FileIO::LoadFile<SampleRecord>("sample.dat")->label, "old");

        // Once a save succeeds, the next failure is news again.
        std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_all);
        // This success ends the silence, so the failure after it brings the count of warnings from
        // 1 to 2.
        ASSERT_TRUE(FileIO::SaveFile("sample.dat", SampleRecord{3, "newer"}));
        std::filesystem::permissions(
            dir.Path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        EXPECT_FALSE(FileIO::SaveFile("sample.dat", SampleRecord{4, "x"}));
        EXPECT_EQ(log.Count(LogLevel::Warning), 2);
        // Write permission is given back so that the temporary folder can be emptied and removed.
        std::filesystem::permissions(dir.Path(), std::filesystem::perms::owner_all);
    });
}

TEST(FileIOTest, AFileThatAloneCannotBeReplacedIsReportedOnItsOwn) {
    test::TestContext ctx;
    // A folder under the record's name cannot be replaced by a file, while its neighbours can
    // still be saved. Two failed saves of it give one warning.
    std::filesystem::create_directory(ctx.DataDir() / "folder.dat");
    LogCapture log;
    EXPECT_FALSE(FileIO::SaveFile("folder.dat", SampleRecord{}));
    EXPECT_FALSE(FileIO::SaveFile("folder.dat", SampleRecord{}));
    EXPECT_TRUE(FileIO::SaveFile("sample.dat", SampleRecord{})) << "the rest of the folder is fine";
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Could not save folder.dat"));
}

TEST(FileIOTest, SaveIntoAPathBlockedByAFileFailsWithAMessage) {
    // Works for root too: a regular file where the folder should be.
    test::TestContext ctx;
    WriteText(ctx.DataDir() / "blocker", "x");
    // The path needs "blocker" to be a folder, which no permission can change, and the message has
    // to name it.
    SaveResult result = FileIO::SaveFile("blocker/sample.dat", SampleRecord{1, "x"});
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("blocker"), std::string::npos);
}

TEST(FileIOTest, NoDataFolderMeansNothingIsWritten) {
    AppContext ctx;  // no data folder configured
    EXPECT_FALSE(FileIO::SaveFile("sample.dat", SampleRecord{}));
    EXPECT_FALSE(FileIO::LoadFile<SampleRecord>("sample.dat"));
}

TEST(FileIOTest, PreparingTheFolderRemovesWhatACutShortSaveLeft) {
    test::TestContext ctx;
    ASSERT_TRUE(FileIO::SaveFile("sample.dat", SampleRecord{4, "y"}));
    // Two forms of leftover name, one with an extra part before the ending and one without; both
    // have to go, while the finished record beside them stays.
    WriteText(ctx.DataDir() / "sample.dat.0a1b2c3d4e5f.tmp", "half a reco");
    WriteText(ctx.DataDir() / "sample.dat.tmp", "half a record of an older build");
    LogCapture log;
    ASSERT_TRUE(FileIO::PrepareDataFolder());
    EXPECT_FALSE(std::filesystem::exists(ctx.DataDir() / "sample.dat.0a1b2c3d4e5f.tmp"));
    EXPECT_FALSE(std::filesystem::exists(ctx.DataDir() / "sample.dat.tmp"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Removed sample.dat.0a1b2c3d4e5f.tmp"));
    EXPECT_EQ(FileIO::LoadFile<SampleRecord>("sample.dat")->count, 4);

    AppConfig config;
    config.dataDir = ctx.DataDir() / "new";
    // The newer context becomes the current one, so the next call works on its folder, which does
    // not exist yet and has to be created.
    AppContext fresh(config);
    ASSERT_TRUE(FileIO::PrepareDataFolder());
    EXPECT_EQ(std::filesystem::status(config.dataDir).permissions(),
              std::filesystem::perms::owner_all)
        << "a data folder the game makes is the player's alone";
}

}  // namespace
}  // namespace tells
