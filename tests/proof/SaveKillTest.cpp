// Kills a process that is saving records (SIGKILL, at random moments) and checks that every
// record file still loads as the old or the new record, never a torn one, and that the
// start-up's clean-up leaves the folder with nothing but the records.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <string>

#include "assembly/Assembly.h"
#include "assembly/Services.h"
#include "core/GameManager.h"
#include "engine/PlatformFiles.h"
#include "persistence/SavedStateData.h"
#include "persistence/StatsData.h"
#include "support/TestContext.h"
#include "toolkit/FileIO.h"

namespace tells {
namespace {

int KillCount() {
    return std::getenv("TELLS_LONG_TESTS") && std::string(std::getenv("TELLS_LONG_TESTS")) == "1"
               ? 1000
               : 200;
}

/// Record `generation` of each kind; large enough that a write takes more than one syscall.
StatsData StatsFor(int generation) {
    StatsData d;
    d.installId = std::string(36, static_cast<char>('a' + generation % 26));
    d.gamesStarted = generation;
    d.gamesFinished = generation;
    return d;
}
SavedStateData StateFor(int generation) {
    SavedStateData d;
    d.category = generation;
    d.language = "FR";
    d.playerNames =
        std::vector<std::string>(10, std::string(2000, static_cast<char>('A' + generation % 26)));
    return d;
}

/// The child: saves generation after generation, telling the parent each time one is written.
[[noreturn]] void WriterLoop(const std::filesystem::path& dir, int firstGeneration, int pipeFd) {
    AppConfig config;
    config.dataDir = dir;
    AppContext ctx(config);
    for (int g = firstGeneration;; ++g) {
        if (!FileIO::SaveFile("stats.dat", StatsFor(g))) _exit(3);
        if (!FileIO::SaveFile("state.dat", StateFor(g))) _exit(3);
        const char done = 1;
        if (write(pipeFd, &done, 1) != 1) _exit(4);
    }
}

TEST(SaveKillTest, AKilledWriterNeverLeavesATornRecord) {
    test::TempDir dir;
    {
        AppConfig config;
        config.dataDir = dir.Path();
        AppContext ctx(config);
        ASSERT_TRUE(FileIO::SaveFile("stats.dat", StatsFor(0)));
        ASSERT_TRUE(FileIO::SaveFile("state.dat", StateFor(0)));
    }
    std::mt19937 random(2024);
    int generation = 0;
    int previousStats = 0;
    int previousState = 0;
    const int kills = KillCount();
    for (int k = 0; k < kills; ++k) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            WriterLoop(dir.Path(), generation + 1, fds[1]);
        }
        close(fds[1]);
        // Let the writer finish a random number of saves (0 to 2), then spin a random moment
        // into the next one and kill it.
        const int waitFor = std::uniform_int_distribution<int>(0, 2)(random);
        char byte;
        for (int i = 0; i < waitFor; ++i) ASSERT_EQ(read(fds[0], &byte, 1), 1);
        const int spin = std::uniform_int_distribution<int>(0, 200000)(random);
        for (int i = 0; i < spin; ++i) asm volatile("" ::: "memory");
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: " << status;
        // Count the saves the child completed after the ones we waited for.
        int completed = waitFor;
        while (read(fds[0], &byte, 1) == 1) ++completed;
        close(fds[0]);

        AppConfig config;
        config.dataDir = dir.Path();
        AppContext ctx(config);
        auto stats = FileIO::LoadFile<StatsData>("stats.dat");
        auto state = FileIO::LoadFile<SavedStateData>("state.dat");
        ASSERT_TRUE(stats) << "kill " << k << ": stats.dat is torn";
        ASSERT_TRUE(state) << "kill " << k << ": state.dat is torn";
        // Each file holds its last value or a later generation, at least the last generation
        // completed for both, at most the one being written.
        const int first = generation + 1;
        const int lowest = completed > 0 ? first + completed - 1 : 0;
        const int highest = first + completed;
        EXPECT_GE(stats->gamesStarted, std::max(lowest, previousStats)) << "kill " << k;
        EXPECT_LE(stats->gamesStarted, highest) << "kill " << k;
        EXPECT_GE(state->category, std::max(lowest, previousState)) << "kill " << k;
        EXPECT_LE(state->category, highest) << "kill " << k;
        EXPECT_EQ(*stats->installId.begin(), static_cast<char>('a' + stats->gamesStarted % 26));
        previousStats = stats->gamesStarted;
        previousState = state->category;
        generation = highest;

        // A kill leaves at most the one temporary file of the save it cut short, and the
        // start-up's clean-up removes it.
        int temporaries = 0;
        for (auto& entry : std::filesystem::directory_iterator(dir.Path()))
            temporaries += Platform::IsTemporaryName(entry.path().filename().string()) ? 1 : 0;
        EXPECT_LE(temporaries, 1) << "kill " << k;
        ASSERT_TRUE(FileIO::PrepareDataFolder());
        std::set<std::string> names;
        for (auto& entry : std::filesystem::directory_iterator(dir.Path())) {
            names.insert(entry.path().filename());
            EXPECT_EQ(entry.status().permissions(),
                      std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
                << entry.path();
        }
        EXPECT_EQ(names, (std::set<std::string>{"stats.dat", "state.dat"})) << "kill " << k;
    }
}

/// The child: the whole game with the automatic player, killed (SIGKILL, no clean-up of any
/// kind) the moment the first round ends, as the score screen leaves.
[[noreturn]] void PlayUntilTheFirstRoundEndsThenDie(const std::filesystem::path& dir) {
    AppConfig config;
    config.dataDir = dir;
    config.seeded = true;
    AppContext ctx(config);
    StartServices(ctx);
    BuildInterface(ctx);
    GameManager* session = GameManager::Instance();
    if (!session) _exit(3);
    session->autoPlay = true;
    const Subscription die = session->OnRoundEnded.Subscribe([] { ::kill(::getpid(), SIGKILL); });
    ctx.GetClock().SetTimeScale(2);
    for (int frame = 0; frame < 20000; ++frame) ctx.Ui().Step(0.25f);
    _exit(4);  // the round never ended
}

TEST(SaveKillTest, AFinishedRoundsStatisticsSurviveAKillRightAfterTheScoreScreen) {
    test::TempDir dir;
    StatsData before;
    before.installId = "0f1e2d3c-4b5a-4978-8796-a5b4c3d2e1f0";
    before.gamesStarted = 41;
    before.gamesFinished = 40;
    {
        AppConfig config;
        config.dataDir = dir.Path();
        AppContext ctx(config);
        ASSERT_TRUE(FileIO::SaveFile("stats.dat", before));
    }
    for (int launch = 1; launch <= 2; ++launch) {
        std::fflush(stdout);
        std::fflush(stderr);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) PlayUntilTheFirstRoundEndsThenDie(dir.Path());
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "launch " << launch << " did not reach the end of a round (status " << status << ")";

        AppConfig config;
        config.dataDir = dir.Path();
        AppContext ctx(config);
        const auto stats = FileIO::LoadFile<StatsData>("stats.dat");
        ASSERT_TRUE(stats) << "launch " << launch;
        EXPECT_EQ(stats->installId, before.installId);
        EXPECT_EQ(stats->gamesFinished, before.gamesFinished + launch) << "launch " << launch;
        EXPECT_EQ(stats->gamesStarted, before.gamesStarted + launch) << "launch " << launch;
    }
}

}  // namespace
}  // namespace tells
