// What a service gets when its record file is missing, broken, too large or unreadable: a fresh
// record, with the broken file kept as a numbered copy (three at most) and an unreadable one
// left alone and never saved over.
#include "toolkit/FileIO.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/Log.h"
#include "support/TestContext.h"
#include "support/Unprivileged.h"

namespace tells {

// The default of 0 differs from every count the tests store, so a 0 after a load means a fresh
// record.
struct CountRecord {
    static constexpr const char* kRecordType = "CountRecord";
    int count = 0;
    static constexpr auto Fields() { return std::tuple{RecordField{"count", &CountRecord::count}}; }
};

namespace {

namespace fs = std::filesystem;
using FileIO::RecordOrigin;

// A file that cannot be opened gives an empty string, so comparing with a text that is not empty
// also proves that the file exists.
std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteText(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

TEST(RecordRecoveryTest, EachKindOfFileGivesItsOrigin) {
    test::TestContext ctx;
    const fs::path file = ctx.DataDir() / "count.dat";
    // Nothing is in the folder yet, and a missing file is no fault: it has an origin of its own,
    // apart from that of a broken file.
    EXPECT_EQ(FileIO::LoadOrFresh<CountRecord>("count.dat").origin, RecordOrigin::Fresh);

    ASSERT_TRUE(FileIO::SaveFile("count.dat", CountRecord{7}));
    const auto loaded = FileIO::LoadOrFresh<CountRecord>("count.dat");
    EXPECT_EQ(loaded.origin, RecordOrigin::File);
    EXPECT_EQ(loaded.record.count, 7);

    struct Case {
        const char* what;
        std::string text;
        const char* logged;
    };
    // Each row fails at a later stage: the first does not parse, the second parses but names
    // another type, and the third has the right type but holds its count as the string "7", which
    // is not converted. The last column is the part of the warning that tells the reason.
    const Case broken[] = {
        {"garbage", "not a record", "parse error"},
        {"another type", R"({"type": "Other", "version": 1, "data": {}})", "another type"},
        {"a field of the wrong kind", R"({"type": "CountRecord", "data": {"count": "7"}})",
         "expected an integer"},
    };
    for (const Case& c : broken) {
        // Emptying the folder removes the copy made by the case before, so each case finds its own
        // copy under number 1.
        fs::remove_all(ctx.DataDir());
        fs::create_directories(ctx.DataDir());
        WriteText(file, c.text);
        LogCapture log;
        const auto fresh = FileIO::LoadOrFresh<CountRecord>("count.dat");
        EXPECT_EQ(fresh.origin, RecordOrigin::SetAside) << c.what;
        // Saving is allowed because the broken file has moved to another name, so a new record
        // under the old name destroys nothing.
        EXPECT_TRUE(fresh.MaySave()) << c.what;
        EXPECT_EQ(fresh.record.count, 0) << c.what;
        EXPECT_FALSE(fs::exists(file)) << c.what;
        EXPECT_EQ(ReadText(ctx.DataDir() / "count.dat.unreadable-1"), c.text) << c.what;
        // With exactly one warning in the log, both checks below must match the same message,
        // which therefore names the file and the reason.
        ASSERT_EQ(log.Count(LogLevel::Warning), 1) << c.what;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "count.dat could not be read")) << c.what;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.logged)) << c.what;
    }
}

TEST(RecordRecoveryTest, UpToThreeNumberedCopiesAreKeptNewestFirst) {
    test::TestContext ctx;
    // The newest copy takes number 1 and the others move up by one. After three rounds the copies
    // hold 3, 2, 1; the fourth pushes out "broken 1" and the fifth "broken 2", which leaves 5, 4,
    // 3.
    for (int i = 1; i <= 5; ++i) {
        WriteText(ctx.DataDir() / "count.dat", "broken " + std::to_string(i));
        EXPECT_EQ(FileIO::LoadOrFresh<CountRecord>("count.dat").origin, RecordOrigin::SetAside);
    }
    EXPECT_EQ(ReadText(ctx.DataDir() / "count.dat.unreadable-1"), "broken 5");
    EXPECT_EQ(ReadText(ctx.DataDir() / "count.dat.unreadable-2"), "broken 4");
    EXPECT_EQ(ReadText(ctx.DataDir() / "count.dat.unreadable-3"), "broken 3");
    EXPECT_FALSE(fs::exists(ctx.DataDir() / "count.dat.unreadable-4"));
    EXPECT_FALSE(fs::exists(ctx.DataDir() / "count.dat"));
}

TEST(RecordRecoveryTest, AFileLargerThanTheCapIsSetAsideUnread) {
    test::TestContext ctx;
    // Valid JSON all through: only its size can make it unreadable.
    const std::string large = R"({"type": "CountRecord", "data": {"count": 1, "pad": ")" +
                              std::string(FileIO::kMaxRecordBytes, 'x') + "\"}}";
    // The padding alone is as long as the cap, so the 56 characters around it put the file just
    // over the limit.
    WriteText(ctx.DataDir() / "count.dat", large);
    LogCapture log;
    const auto fresh = FileIO::LoadOrFresh<CountRecord>("count.dat");
    EXPECT_EQ(fresh.origin, RecordOrigin::SetAside);
    EXPECT_EQ(fresh.record.count, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "larger than any record of ours; not read"));
    // The equal size shows that the copy is the whole file, not a part cut off at the cap.
    EXPECT_EQ(fs::file_size(ctx.DataDir() / "count.dat.unreadable-1"), large.size());

    // With the padding 100 shorter, the 56 characters around it leave the file 44 bytes under the
    // cap. The padding is no field of the record and is ignored.
    const std::string fits = R"({"type": "CountRecord", "data": {"count": 2, "pad": ")" +
                             std::string(FileIO::kMaxRecordBytes - 100, 'x') + "\"}}";
    WriteText(ctx.DataDir() / "count.dat", fits);
    EXPECT_EQ(FileIO::LoadOrFresh<CountRecord>("count.dat").record.count, 2)
        << "a file under the cap is read";
}

TEST(RecordRecoveryTest, AFileThatCannotBeReadIsLeftAloneAndNotSavedOver) {
    test::TempDir dir;
    WriteText(dir.Path() / "count.dat", R"({"type": "CountRecord", "data": {"count": 41}})");
    test::RunWithoutPrivileges(dir.Path(), [&] {
        // The file is there, but even its owner cannot open it. Its content is sound, as the end
        // of the test shows, so the loader must not treat it as broken.
        fs::permissions(dir.Path() / "count.dat", fs::perms::none);
        AppConfig config;
        config.dataDir = dir.Path();
        AppContext ctx(config);
        LogCapture log;
        const auto fresh = FileIO::LoadOrFresh<CountRecord>("count.dat");
        EXPECT_EQ(fresh.origin, RecordOrigin::LeftInPlace);
        // This answer protects the file: the service goes on with a fresh record, and saving that
        // one would overwrite a count that may still be good.
        EXPECT_FALSE(fresh.MaySave());
        EXPECT_TRUE(log.Contains(LogLevel::Warning,
                                 "count.dat cannot be read (permission denied); it is left as it "
                                 "is and not saved over this run"));
        EXPECT_TRUE(fs::exists(dir.Path() / "count.dat"));
        EXPECT_FALSE(fs::exists(dir.Path() / "count.dat.unreadable-1"));
        // Reading is allowed again, and the stored 41 proves that the content was not touched.
        fs::permissions(dir.Path() / "count.dat", fs::perms::owner_read);
        EXPECT_EQ(FileIO::LoadFile<CountRecord>("count.dat")->count, 41);
    });
}

TEST(RecordRecoveryTest, ABrokenFileThatCannotBeSetAsideIsLeftAlone) {
    test::TempDir dir;
    WriteText(dir.Path() / "count.dat", "broken");
    test::RunWithoutPrivileges(dir.Path(), [&] {
        // Renaming a file changes its folder, so without write permission there the broken file
        // can be read but not moved to a numbered name.
        fs::permissions(dir.Path(), fs::perms::owner_read | fs::perms::owner_exec);
        AppConfig config;
        config.dataDir = dir.Path();
        AppContext ctx(config);
        LogCapture log;
        const auto fresh = FileIO::LoadOrFresh<CountRecord>("count.dat");
        // The same origin as for a file that cannot be read: as no copy could be made, the only
        // one stays where it is.
        EXPECT_EQ(fresh.origin, RecordOrigin::LeftInPlace);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "nor set aside"));
        EXPECT_EQ(ReadText(dir.Path() / "count.dat"), "broken");
        // Given back so that the temporary folder can be cleared away after the test.
        fs::permissions(dir.Path(), fs::perms::owner_all);
    });
}

}  // namespace
}  // namespace tells
