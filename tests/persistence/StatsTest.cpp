#include "persistence/Stats.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "core/GameManager.h"
#include "support/TestContext.h"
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
    play(*Stats::Instance(), *GameManager::Instance());
}

TEST(StatsTest, FirstLaunchMakesAnInstallIdAndWritesTheFileAtOnce) {
    test::TempDir dir;
    Launch(dir.Path(), [&](Stats& stats, GameManager&) {
        EXPECT_TRUE(std::regex_match(
            stats.data.installId,
            std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
            << stats.data.installId;
        EXPECT_EQ(stats.data.gamesStarted, 0);
        EXPECT_EQ(stats.data.gamesFinished, 0);
        EXPECT_TRUE(std::filesystem::exists(dir.Path() / "stats.dat"));
    });
}

TEST(StatsTest, CountsAddUpAcrossRunsAndTheInstallIdStays) {
    test::TempDir dir;
    std::string id;
    Launch(dir.Path(), [&](Stats& stats, GameManager& gm) {
        id = stats.data.installId;
        gm.StartRound();
        gm.StartRound();
        gm.OnRoundEnded.Raise();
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
    Launch(dir.Path(), [&](Stats& stats, GameManager&) { EXPECT_EQ(stats.data.gamesStarted, 3); });
}

TEST(StatsTest, StopFlagsLiveInMemoryUntilTheNextWrite) {
    test::TempDir dir;
    Launch(dir.Path(), [&](Stats& stats, GameManager&) {
        stats.StopReviewPopup();
        auto onDisk = [] { return FileIO::LoadFile<StatsData>("stats.dat"); };
        EXPECT_FALSE(onDisk()->stopReviewPopup);
        stats.Save();
        EXPECT_TRUE(onDisk()->stopReviewPopup);
        EXPECT_FALSE(onDisk()->stopDunmerrowPopup);
    });
}

TEST(StatsTest, CorruptOrForeignFileGivesAFreshRecordAndIsKeptAside) {
    struct Case {
        const char* name;
        const char* content;
    };
    for (const Case& c :
         {Case{"garbage", "this is not a record"},
          Case{"foreign", R"({"type": "SavedStateData", "version": 1, "data": {}})"}}) {
        test::TempDir dir;
        std::ofstream(dir.Path() / "stats.dat") << c.content;
        LogCapture log;
        Launch(dir.Path(), [&](Stats& stats, GameManager&) {
            EXPECT_FALSE(stats.data.installId.empty()) << c.name;
            EXPECT_EQ(stats.data.gamesFinished, 0) << c.name;
        });
        EXPECT_TRUE(std::filesystem::exists(dir.Path() / "stats.dat.unreadable")) << c.name;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, "stats.dat could not be read")) << c.name;
        std::ifstream kept(dir.Path() / "stats.dat.unreadable");
        std::string text((std::istreambuf_iterator<char>(kept)), {});
        EXPECT_EQ(text, c.content) << c.name;
    }
}

TEST(StatsTest, UnwritableDataFolderIsLoggedAndTheGameGoesOn) {
    test::TempDir dir;
    std::ofstream(dir.Path() / "blocked") << "a file where the folder should be";
    LogCapture log;
    Launch(dir.Path() / "blocked", [&](Stats& stats, GameManager& gm) {
        gm.StartRound();
        EXPECT_EQ(stats.data.gamesStarted, 1);
    });
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Could not save stats.dat"));
}

TEST(StatsTest, InitializeRunsOnce) {
    test::TestContext ctx;
    Stats& stats = *Stats::Instance();
    GameManager::Instance()->StartRound();
    stats.Initialize();
    GameManager::Instance()->StartRound();
    EXPECT_EQ(stats.sessionData.gamesStarted, 2)
        << "a second Initialize neither resets nor subscribes twice";
}

TEST(StatsTest, GuidsDiffer) {
    EXPECT_NE(Stats::NewGuid(), Stats::NewGuid());
}

}  // namespace
}  // namespace tells
