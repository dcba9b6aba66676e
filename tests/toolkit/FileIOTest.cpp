#include "toolkit/FileIO.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "support/TestContext.h"

namespace tells {

struct SampleRecord {
    static constexpr const char* kRecordType = "SampleRecord";
    int count = 0;
    std::string label;
};
void to_json(nlohmann::json& j, const SampleRecord& r) {
    j = {{"count", r.count}, {"label", r.label}};
}
void from_json(const nlohmann::json& j, SampleRecord& r) {
    j.at("count").get_to(r.count);
    j.at("label").get_to(r.label);
}

struct OtherRecord {
    static constexpr const char* kRecordType = "OtherRecord";
    int value = 0;
};
void to_json(nlohmann::json& j, const OtherRecord& r) {
    j = {{"count", r.value}, {"label", "x"}};
}
void from_json(const nlohmann::json& j, OtherRecord& r) {
    j.at("count").get_to(r.value);
}

namespace {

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
    EXPECT_FALSE(std::filesystem::exists(ctx.DataDir() / "sample.dat.tmp"));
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

    WriteText(ctx.DataDir() / "partial.dat",
              R"({"type": "SampleRecord", "version": 1, "data": {"count": 3}})");
    EXPECT_FALSE(FileIO::LoadFile<SampleRecord>("partial.dat"))
        << "a record must carry every field";

    std::filesystem::create_directory(ctx.DataDir() / "folder.dat");
    EXPECT_FALSE(FileIO::LoadFile<SampleRecord>("folder.dat"));
}

TEST(FileIOTest, FailedSaveReportsAndKeepsTheOldRecord) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    test::TestContext ctx;
    ASSERT_TRUE(FileIO::SaveFile("sample.dat", SampleRecord{1, "old"}));
    std::filesystem::permissions(
        ctx.DataDir(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    SaveResult result = FileIO::SaveFile("sample.dat", SampleRecord{2, "new"});
    std::filesystem::permissions(ctx.DataDir(), std::filesystem::perms::owner_all);
    EXPECT_FALSE(result);
    EXPECT_FALSE(result.error.empty());
    auto loaded = FileIO::LoadFile<SampleRecord>("sample.dat");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->label, "old");
}

TEST(FileIOTest, SaveIntoAPathBlockedByAFileFailsWithAMessage) {
    // Works for root too: a regular file where the folder should be.
    test::TestContext ctx;
    WriteText(ctx.DataDir() / "blocker", "x");
    SaveResult result = FileIO::SaveFile("blocker/sample.dat", SampleRecord{1, "x"});
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("blocker"), std::string::npos);
}

TEST(FileIOTest, NoDataFolderMeansNothingIsWritten) {
    AppContext ctx;  // no data folder configured
    EXPECT_FALSE(FileIO::SaveFile("sample.dat", SampleRecord{}));
    EXPECT_FALSE(FileIO::LoadFile<SampleRecord>("sample.dat"));
}

TEST(FileIOTest, AStrayTemporaryFileIsReplacedByTheNextSave) {
    test::TestContext ctx;
    WriteText(ctx.DataDir() / "sample.dat.tmp", "half a reco");
    ASSERT_TRUE(FileIO::SaveFile("sample.dat", SampleRecord{4, "y"}));
    EXPECT_FALSE(std::filesystem::exists(ctx.DataDir() / "sample.dat.tmp"));
    EXPECT_EQ(FileIO::LoadFile<SampleRecord>("sample.dat")->count, 4);
}

}  // namespace
}  // namespace tells
