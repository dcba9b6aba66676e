/*
 * Checks the Platform file calls against a real temporary folder: atomic writes, private folders,
 * reads with a size cap, and the removal of left-over temporary files. A write uses a temporary
 * file beside its target, named with the target's name, a twelve-character part and ".tmp". Tests
 * can script those parts to force collisions, or set a step that runs after each durable write.
 * Both settings belong to Platform and not to a test, so the fixture resets them.
 */
#include "engine/PlatformFiles.h"

#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/TestContext.h"
#include "support/Unprivileged.h"

namespace tells {
namespace {

namespace fs = std::filesystem;
using Status = Platform::FileRead::Status;

std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteText(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

std::set<std::string> Names(const fs::path& folder) {
    std::set<std::string> names;
    // A folder is listed in no fixed order, so the names go into a set that can be compared
    // directly.
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename());
    return names;
}

mode_t ModeOf(const fs::path& p) {
    struct stat info {};
    // lstat does not follow a link, so the mode is that of the entry itself. The mask below drops
    // the file type and keeps the permission bits.
    EXPECT_EQ(::lstat(p.c_str(), &info), 0) << p;
    return info.st_mode & 07777;
}

/// Ends every scripted temporary name and after-write step a test set.
class PlatformFilesTest : public ::testing::Test {
protected:
    ~PlatformFilesTest() override {
        // Left in place, a scripted name or step would reach the next test, and the step may refer
        // to locals of a test that has ended.
        Platform::SetTemporaryNamesForTest({});
        Platform::SetAfterDurableWrite(nullptr);
    }
    test::TempDir dir;
};

TEST_F(PlatformFilesTest, AWriteReplacesTheFileWholeAndLeavesNothingBeside) {
    const fs::path target = dir.Path() / "stats.dat";
    WriteText(target, "old");
    ::chmod(target.c_str(), 0644);
    // The old file was 0644, so the 0600 found below shows that a replaced file does not pass its
    // mode on.
    ASSERT_TRUE(Platform::WriteFileAtomic(target, "new record"));
    EXPECT_EQ(ReadText(target), "new record");
    EXPECT_EQ(ModeOf(target), 0600u) << "names and statistics are the player's alone";
    EXPECT_EQ(Names(dir.Path()), std::set<std::string>{"stats.dat"});

    const fs::path shared = dir.Path() / "resources" / "abc-0.txt";
    ASSERT_TRUE(Platform::WriteFileAtomic(shared, "key,EN_US\n", Platform::FileAccess::Shared));
    // Works out as plain 0644: the masked bits are write access for group and others, which 0644
    // does not grant.
    EXPECT_EQ(ModeOf(shared), 0644u & ~0022u) << "a shipped resource stays readable to all";
}

TEST_F(PlatformFilesTest, AFolderItMakesForAFileIsOwnerOnly) {
    const fs::path target = dir.Path() / "new" / "data" / "state.dat";
    // Neither "new" nor "data" exists yet; the write makes both on its way.
    ASSERT_TRUE(Platform::WriteFileAtomic(target, "x"));
    EXPECT_EQ(ModeOf(dir.Path() / "new" / "data"), 0700u);

    ASSERT_TRUE(Platform::MakePrivateFolder(dir.Path() / "made"));
    EXPECT_EQ(ModeOf(dir.Path() / "made"), 0700u);
    fs::create_directory(dir.Path() / "theirs");
    ::chmod((dir.Path() / "theirs").c_str(), 0755);
    ASSERT_TRUE(Platform::MakePrivateFolder(dir.Path() / "theirs"));
    EXPECT_EQ(ModeOf(dir.Path() / "theirs"), 0755u) << "an existing folder keeps its mode";

    WriteText(dir.Path() / "file", "a file where the folder goes");
    const SaveResult blocked = Platform::MakePrivateFolder(dir.Path() / "file");
    EXPECT_FALSE(blocked);
    // Lets a caller tell trouble with the folder from trouble with the file.
    EXPECT_TRUE(blocked.folderFault);
    EXPECT_NE(blocked.error.find("file"), std::string::npos) << blocked.error;
}

TEST_F(PlatformFilesTest, WhatStandsWhereATemporaryFileGoesIsPassedOverNeverWrittenTo) {
    const fs::path target = dir.Path() / "stats.dat";
    const fs::path victim = dir.Path() / "victim";
    WriteText(victim, "precious");
    // A link to another file, a folder, and a dangling link, on the first three names.
    fs::create_symlink(victim, dir.Path() / "stats.dat.aaaaaaaaaaaa.tmp");
    fs::create_directory(dir.Path() / "stats.dat.bbbbbbbbbbbb.tmp");
    fs::create_symlink(dir.Path() / "nowhere", dir.Path() / "stats.dat.cccccccccccc.tmp");
    // All three scripted parts are taken, so the write succeeds only by going on to a part of its
    // own.
    Platform::SetTemporaryNamesForTest({"aaaaaaaaaaaa", "bbbbbbbbbbbb", "cccccccccccc"});

    ASSERT_TRUE(Platform::WriteFileAtomic(target, "record one"));
    EXPECT_EQ(ReadText(target), "record one");
    EXPECT_EQ(ReadText(victim), "precious");
    // Opening the dangling link for writing would have created the file it points at.
    EXPECT_FALSE(fs::exists(dir.Path() / "nowhere"));
    EXPECT_TRUE(fs::is_directory(dir.Path() / "stats.dat.bbbbbbbbbbbb.tmp"));

    // The folder does not block any later save either.
    Platform::SetTemporaryNamesForTest({"bbbbbbbbbbbb"});
    ASSERT_TRUE(Platform::WriteFileAtomic(target, "record two"));
    // The scripted part was used up by the save before, so this one picks its own name while the
    // folder still stands there.
    ASSERT_TRUE(Platform::WriteFileAtomic(target, "record three"));
    EXPECT_EQ(ReadText(target), "record three");
}

TEST_F(PlatformFilesTest, EveryNameTakenFailsAndKeepsTheOldFile) {
    const fs::path target = dir.Path() / "state.dat";
    WriteText(target, "old");
    std::vector<std::string> parts;
    for (int i = 0; i < 16; ++i) {
        // Pads to the usual twelve characters, as in "taken0000003".
        parts.push_back(fmt::format("taken{:07d}", i));
        fs::create_directory(dir.Path() / ("state.dat." + parts.back() + ".tmp"));
    }
    Platform::SetTemporaryNamesForTest(parts);
    // With sixteen names taken the write gives up, and it must do so before it touches the target.
    const SaveResult r = Platform::WriteFileAtomic(target, "new");
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find("every name tried is taken"), std::string::npos) << r.error;
    EXPECT_EQ(ReadText(target), "old");
}

TEST_F(PlatformFilesTest, TheAfterWriteStepRunsOncePerDurableWriteOnly) {
    std::vector<fs::path> synced;
    // The step gets the path of the finished file, not of the temporary one.
    Platform::SetAfterDurableWrite([&](const fs::path& file) {
        EXPECT_EQ(ReadText(file), "saved") << "the step runs once the file is in place";
        synced.push_back(file);
    });
    ASSERT_TRUE(Platform::WriteFileAtomic(dir.Path() / "a", "saved"));
    fs::create_directory(dir.Path() / "folder");
    EXPECT_FALSE(Platform::WriteFileAtomic(dir.Path() / "folder", "saved"))
        << "a folder where the file goes cannot be replaced";
    WriteText(dir.Path() / "blocker", "x");
    // Here a plain file stands where the parent folder should be, so the write fails before there
    // is anything to put in place.
    EXPECT_FALSE(Platform::WriteFileAtomic(dir.Path() / "blocker" / "b", "saved"));
    // Neither failed write ran the step.
    EXPECT_EQ(synced, std::vector<fs::path>{dir.Path() / "a"});

    EXPECT_TRUE(Platform::SetAfterDurableWrite(nullptr)) << "answers the step it replaces";
    ASSERT_TRUE(Platform::WriteFileAtomic(dir.Path() / "a", "saved"));
    // The second write succeeded with no step set, so the list has not grown.
    EXPECT_EQ(synced.size(), 1u);
}

TEST_F(PlatformFilesTest, ReadingTellsApartWhatStandsAtTheName) {
    WriteText(dir.Path() / "record", "0123456789");
    // One byte over the cap of 10 used below, while "record" meets it exactly.
    WriteText(dir.Path() / "large", std::string(11, 'x'));
    fs::create_directory(dir.Path() / "folder");
    // A plain open of a pipe for reading waits until someone writes to it, so a reader that did
    // not check the kind of file first would hang here.
    ASSERT_EQ(::mkfifo((dir.Path() / "pipe").c_str(), 0600), 0);
    WriteText(dir.Path() / "file", "x");
    struct Case {
        const char* name;
        Status status;
    };
    // "file/inside" asks for something beneath a plain file. Nothing can stand there, so it counts
    // as missing and not as an error.
    for (const Case& c : {Case{"record", Status::Read}, Case{"large", Status::TooLarge},
                          Case{"folder", Status::NotAFile}, Case{"pipe", Status::NotAFile},
                          Case{"missing", Status::Missing}, Case{"file/inside", Status::Missing}}) {
        const Platform::FileRead read = Platform::ReadFile(dir.Path() / c.name, 10);
        EXPECT_EQ(read.status, c.status) << c.name;
        EXPECT_EQ(read.bytes.empty(), c.status != Status::Read) << c.name;
    }
    EXPECT_EQ(Platform::ReadFile(dir.Path() / "record", 10).bytes, "0123456789")
        << "a file of exactly the cap is read";
    // The size is reported even though the bytes are withheld.
    EXPECT_EQ(Platform::ReadFile(dir.Path() / "large", 10).size, 11u);
}

TEST_F(PlatformFilesTest, AFileThatMayNotBeReadIsDeniedNotMissing) {
    WriteText(dir.Path() / "stats.dat", "{}");
    // The superuser reads a file whatever its mode says, so the refusal shows only without those
    // rights.
    test::RunWithoutPrivileges(dir.Path(), [&] {
        fs::permissions(dir.Path() / "stats.dat", fs::perms::none);
        const Platform::FileRead read = Platform::ReadFile(dir.Path() / "stats.dat", 100);
        EXPECT_EQ(read.status, Status::Denied);
        EXPECT_FALSE(read.error.empty());
    });
}

TEST_F(PlatformFilesTest, StaleTemporaryFilesOfOursAreRemovedAndNothingElse) {
    const fs::path d = dir.Path();
    for (const char* name : {"stats.dat", "state.dat", "notes.txt", "food-history"})
        WriteText(d / name, "kept");
    // The first three carry twelve lower-case letters or digits before ".tmp", and the orphan goes
    // even though no "orphan" file exists. "state.dat.tmp" has no such part and is removed all the
    // same.
    const std::vector<std::string> ours = {"stats.dat.k3j5h2g8d9s0.tmp",
                                           "food-history.0123456789ab.tmp",
                                           "orphan.abcdefabcdef.tmp", "state.dat.tmp"};
    for (const std::string& name : ours) WriteText(d / name, "half a reco");
    fs::create_symlink(d / "notes.txt", d / "link.aaaaaaaaaaaa.tmp");
    // Each misses the pattern in its own way: no part at all, another ending, capital letters, and
    // a part that is too short.
    const std::vector<std::string> others = {"draft.tmp", "notes.txt.tmp.bak",
                                             "stats.dat.SHOUTINGNAME.tmp", "stats.dat.short.tmp"};
    for (const std::string& name : others) WriteText(d / name, "someone else's");
    // The name fits the pattern, but a folder is left alone.
    fs::create_directory(d / "folder.bbbbbbbbbbbb.tmp");

    const std::vector<std::string> removed = Platform::RemoveStaleTemporaryFiles(d);
    std::set<std::string> expectedRemoved(ours.begin(), ours.end());
    expectedRemoved.insert("link.aaaaaaaaaaaa.tmp");
    EXPECT_EQ(std::set<std::string>(removed.begin(), removed.end()), expectedRemoved);
    std::set<std::string> left = {"stats.dat", "state.dat", "notes.txt", "food-history",
                                  "folder.bbbbbbbbbbbb.tmp"};
    left.insert(others.begin(), others.end());
    EXPECT_EQ(Names(d), left);
    EXPECT_EQ(ReadText(d / "notes.txt"), "kept") << "removing a link leaves what it points at";

    // Stops before the last entry, "state.dat.tmp", the one without a twelve-character part.
    for (std::size_t i = 0; i + 1 < ours.size(); ++i)
        EXPECT_TRUE(Platform::IsTemporaryName(ours[i])) << ours[i];
    for (const std::string& name : others) EXPECT_FALSE(Platform::IsTemporaryName(name)) << name;
}

}  // namespace
}  // namespace tells
