/*
 * Checks the play counters and install id that stats.dat keeps across launches sharing one
 * temporary data folder. Rounds started and ended on the game manager reach the stats through the
 * two events given to FollowRounds, which raise both the running totals and the counts of the
 * current run. The tests compare those numbers with the file at chosen moments: a finished round
 * is written at once, while a started round or a stop flag waits for the next write. Others cover
 * damaged, unreadable and unwritable files and counters at their limit.
 */
#include "persistence/Stats.h"

#include <gtest/gtest.h>

#include <fstream>
#include <limits>
#include <regex>

#include "core/GameManager.h"
#include "support/TestContext.h"
#include "support/Unprivileged.h"
#include "toolkit/FileIO.h"

namespace tells {
namespace {

/// Runs one application launch against `dataDir`: `play` gets the live services.
template <class F>
void Launch(const std::filesystem::path& dataDir, F&& play) {
    AppConfig config;
    config.dataDir = dataDir;
    config.seeded = true;
    AppContext ctx(config);
    Stats& stats = *Stats::Instance();
    GameManager& session = *GameManager::Instance();
    // The counters follow these events, so this has to come before `play` starts its first round.
    stats.FollowRounds(session.OnRoundStarted, session.OnRoundEnded);
    play(stats, session);
}

TEST(StatsTest, FirstLaunchMakesAnInstallIdAndWritesTheFileAtOnce) {
    test::TempDir dir;
    Launch(dir.Path(), [&](Stats& stats, GameManager&) {
        // The pattern is a version 4 UUID: the third group starts with 4 and the fourth with 8, 9,
        // a or b, as in 0f1e2d3c-4b5a-4978-8796-a5b4c3d2e1f0. regex_match needs the whole string
        // to fit, so extra characters fail too.
        EXPECT_TRUE(std::regex_match(
            stats.data.installId,
            std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
            << stats.data.installId;
        EXPECT_EQ(stats.data.gamesStarted, 0);
        EXPECT_EQ(stats.data.gamesFinished, 0);
        // Checked while the launch is still running, so a write at shutdown cannot satisfy it.
        EXPECT_TRUE(std::filesystem::exists(dir.Path() / "stats.dat"));
    });
}

TEST(StatsTest, CountsAddUpAcrossRunsAndTheInstallIdStays) {
    test::TempDir dir;
    std::string id;
    Launch(dir.Path(), [&](Stats& stats, GameManager& gm) {
        id = stats.data.installId;
        // Two starts and one end make the two counters differ, so the next launch would notice if
        // they were swapped: it expects 2 started and 1 finished.
        gm.StartRound();
        gm.StartRound();
        gm.EndRound();
        EXPECT_EQ(stats.sessionData.gamesStarted, 2);
        EXPECT_EQ(stats.data.gamesStarted, 2);
    });
    Launch(dir.Path(), [&](Stats& stats, GameManager& gm) {
        EXPECT_EQ(stats.data.installId, id);
        EXPECT_EQ(stats.data.gamesStarted, 2);
        EXPECT_EQ(stats.data.gamesFinished, 1);
        EXPECT_EQ(stats.sessionData.gamesStarted, 0);
        EXPECT_EQ(stats.sessionData.gamesFinished, 0);
        gm.StartRound();
        stats.Save();
        stats.Save();  // saving twice must not count the run twice
    });
    // 2 starts from the first launch plus 1 from the second; adding the run's count again on a
    // repeated Save would give more than 3.
    Launch(dir.Path(), [&](Stats& stats, GameManager&) { EXPECT_EQ(stats.data.gamesStarted, 3); });
}

TEST(StatsTest, StopFlagsLiveInMemoryUntilTheNextWrite) {
    test::TempDir dir;
    Launch(dir.Path(), [&](Stats& stats, GameManager&) {
        stats.StopReviewPopup();
        // Loads the file anew on each call, so the checks see the disk and not the live record.
        // The result is dereferenced unchecked, which relies on the first launch having written
        // the file already.
        auto onDisk = [] { return FileIO::LoadFile<StatsData>("stats.dat"); };
        EXPECT_FALSE(onDisk()->stopReviewPopup);
        stats.Save();
        EXPECT_TRUE(onDisk()->stopReviewPopup);
        // The other stop flag must stay untouched when one is set and saved.
        EXPECT_FALSE(onDisk()->stopDunmerrowPopup);
    });
}

TEST(StatsTest, CorruptOrForeignFileGivesAFreshRecordAndIsKeptAside) {
    struct Case {
        const char* name;
        const char* content;
    };
    // The first content does not parse at all; the second is well-formed JSON but names the type
    // of another record, so its type alone must get it rejected.
    for (const Case& c :
         {Case{"garbage", "this is not a record"},
          Case{"foreign", R"({"type": "SavedStateData", "version": 1, "data": {}})"}}) {
        // Each case gets its own folder, so the file kept aside ends in -1 both times.
        test::TempDir dir;
        std::ofstream(dir.Path() / "stats.dat") << c.content;
        // Capturing starts before the launch because the warning comes from loading the file
        // during it.
        LogCapture log;
        Launch(dir.Path(), [&](Stats& stats, GameManager&) {
            EXPECT_FALSE(stats.data.installId.empty()) << c.name;
            EXPECT_EQ(stats.data.gamesFinished, 0) << c.name;
        });
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "stats.dat could not be read")) << c.name;
        std::ifstream kept(dir.Path() / "stats.dat.unreadable-1");
        std::string text((std::istreambuf_iterator<char>(kept)), {});
        EXPECT_EQ(text, c.content) << c.name;
    }
}

TEST(StatsTest, UnwritableDataFolderIsLoggedOnceAndTheGameGoesOn) {
    test::TempDir dir;
    // A regular file occupies the path of the data folder, so the folder cannot be created,
    // whatever the user's permissions.
    std::ofstream(dir.Path() / "blocked") << "a file where the folder should be";
    LogCapture log;
    Launch(dir.Path() / "blocked", [&](Stats& stats, GameManager& gm) {
        // Every finished round tries to save, so at least five saves fail here, yet one warning is
        // allowed.
        for (int round = 0; round < 5; ++round) {
            gm.StartRound();
            gm.EndRound();
        }
        EXPECT_EQ(stats.data.gamesStarted, 5);
        EXPECT_EQ(stats.data.gamesFinished, 5);
    });
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Could not save stats.dat"));
    // This counts all warnings, so an unrelated one would fail the test as well.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "one line for the run, not one per save";
}

TEST(StatsTest, EveryFinishedRoundIsOnDiskAtOnce) {
    test::TempDir dir;
    Launch(dir.Path(), [&](Stats&, GameManager& gm) {
        auto onDisk = [] { return FileIO::LoadFile<StatsData>("stats.dat"); };
        gm.StartRound();
        EXPECT_EQ(onDisk()->gamesStarted, 0) << "a started round alone is not saved";
        gm.EndRound();
        // The start was held in memory and reaches the file together with the end of its round.
        EXPECT_EQ(onDisk()->gamesStarted, 1);
        EXPECT_EQ(onDisk()->gamesFinished, 1);
        gm.StartRound();
        gm.EndRound();
        EXPECT_EQ(onDisk()->gamesFinished, 2);
    });
}

TEST(StatsTest, TheCountersHoldAtTheirLargestValue) {
    test::TempDir dir;
    {
        // SaveFile takes a bare file name, so a context must be open to supply the data folder. It
        // closes before the launch that reads the planted record.
        AppConfig config;
        config.dataDir = dir.Path();
        AppContext ctx(config);
        StatsData full;
        full.installId = "0f1e2d3c-4b5a-4978-8796-a5b4c3d2e1f0";
        full.gamesStarted = std::numeric_limits<std::int32_t>::max();
        // One below the limit: the first of the three rounds brings this total to the maximum and
        // the other two must leave it there. gamesStarted is at the maximum from the outset, while
        // the run's own count starts at 0 and reaches 3.
        full.gamesFinished = std::numeric_limits<std::int32_t>::max() - 1;
        ASSERT_TRUE(FileIO::SaveFile("stats.dat", full));
    }
    Launch(dir.Path(), [&](Stats& stats, GameManager& gm) {
        for (int round = 0; round < 3; ++round) {
            gm.StartRound();
            gm.EndRound();
        }
        EXPECT_EQ(stats.data.gamesStarted, std::numeric_limits<std::int32_t>::max());
        EXPECT_EQ(stats.data.gamesFinished, std::numeric_limits<std::int32_t>::max());
        EXPECT_EQ(stats.sessionData.gamesFinished, 3);
    });
    Launch(dir.Path(), [&](Stats& stats, GameManager&) {
        EXPECT_EQ(stats.data.gamesStarted, std::numeric_limits<std::int32_t>::max());
    });
    // The lower end holds as well: the minimum plus -1 stays the minimum, while -5 plus 3 is an
    // ordinary sum.
    EXPECT_EQ(SaturatingAdd(std::numeric_limits<std::int32_t>::min(), -1),
              std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(SaturatingAdd(-5, 3), -2);
}

TEST(StatsTest, AFileThatCannotBeReadKeepsItsInstallIdAndIsNeverReplaced) {
    test::TempDir dir;
    const std::string saved =
        R"({"type": "StatsData", "version": 1, "data": {"installId": "kept", "gamesFinished": 9}})";
    std::ofstream(dir.Path() / "stats.dat") << saved;
    // Without dropping privileges, root could read the file despite its empty permissions and the
    // case would not arise.
    test::RunWithoutPrivileges(dir.Path(), [&] {
        std::filesystem::permissions(dir.Path() / "stats.dat", std::filesystem::perms::none);
        LogCapture log;
        Launch(dir.Path(), [&](Stats& stats, GameManager& gm) {
            gm.StartRound();
            // Both the end of the round and the explicit Save below would normally write; neither
            // may replace the file.
            gm.EndRound();
            stats.Save();
            EXPECT_EQ(stats.sessionData.gamesFinished, 1) << "the run still counts";
        });
        EXPECT_TRUE(
            log.Contains(LogLevel::Warning, "stats.dat cannot be read (permission denied)"));
        std::filesystem::permissions(dir.Path() / "stats.dat", std::filesystem::perms::owner_read);
        // The comparison is byte for byte, so even a rewrite holding the same values in another
        // layout would show.
        std::ifstream in(dir.Path() / "stats.dat");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), saved)
            << "no fresh record with a new install id replaced it";
    });
}

TEST(StatsTest, InitializeRunsOnce) {
    test::TestContext ctx;
    Stats& stats = *Stats::Instance();
    GameManager& session = *GameManager::Instance();
    stats.FollowRounds(session.OnRoundStarted, session.OnRoundEnded);
    // This round brings the run's count to 1 before the repeated calls. After the second round the
    // count must be 2: a reset would leave 1, and a doubled subscription would give 3.
    session.StartRound();
    stats.Initialize();
    stats.FollowRounds(session.OnRoundStarted, session.OnRoundEnded);
    session.StartRound();
    EXPECT_EQ(stats.sessionData.gamesStarted, 2)
        << "a second Initialize does not reset, and following again does not count twice";
}

TEST(StatsTest, GuidsDiffer) {
    // Both ids come from the same process, so a generator restarted from a fixed seed on each call
    // would fail here.
    EXPECT_NE(Stats::NewGuid(), Stats::NewGuid());
}

}  // namespace
}  // namespace tells
