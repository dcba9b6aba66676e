// Whole games through the real binary without hands: every printed round is scored again here
// from its printed votes, out player and guess, and must come out as the game printed it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "support/AutoPlayLog.h"
#include "support/RunBinary.h"
#include "support/TestContext.h"

namespace tells {
namespace {

bool LongTests() {
    const char* value = std::getenv("TELLS_LONG_TESTS");
    return value && std::string(value) == "1";
}

test::BinaryRun RunAutoplay(std::vector<std::string> arguments,
                            const test::RunOptions& options = {}) {
    arguments.insert(arguments.begin(), {"--headless", "--autoplay"});
    return test::RunBinary(arguments, options);
}

TEST(AutoPlayRunTest, EveryRoundIsScoredByTheRules) {
    struct Case {
        int players;
        const char* mode;     // the --mode argument, or empty
        const char* printed;  // the mode every line must name, or empty
    };
    const int rounds = LongTests() ? 50 : 12;
    for (const Case& c : {Case{3, "random", ""}, Case{5, "confused", "Confused"},
                          Case{8, "oneIn", "OneIn"}, Case{12, "", ""}}) {
        SCOPED_TRACE(c.players);
        std::vector<std::string> arguments = {"--rounds",  std::to_string(rounds),
                                              "--players", std::to_string(c.players),
                                              "--seed",    std::to_string(100 + c.players)};
        if (*c.mode) arguments.insert(arguments.end(), {"--mode", c.mode});
        const test::BinaryRun run = RunAutoplay(arguments);
        test::ExpectScoredGames(run, c.players, rounds, c.printed);
        if (std::string(c.mode) == "random") {
            std::map<std::string, int> modes;
            for (const std::string& line : test::LinesOf(run.standardOutput)) {
                test::AutoPlayRound r;
                if (test::ParseAutoPlayRound(line, r)) ++modes[r.mode];
            }
            EXPECT_GT(modes["Normal"], 0);
            EXPECT_GT(modes["Confused"], 0);
            EXPECT_GT(modes["OneIn"], 0);
        }
    }
}

TEST(AutoPlayRunTest, TheSavedNamesOfANamedDataFolderAreTheMadeUpPlayers) {
    test::TempDir dir;
    const test::BinaryRun run =
        RunAutoplay({"--rounds", "1", "--players", "3"}, {.dataDir = dir.Path()});
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    std::ifstream in(dir.Path() / "state.dat");
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(saved.find("Player3"), std::string::npos)
        << "the run played in the folder it was given";
}

TEST(AutoPlayRunTest, WithoutADataFolderTheRealSavedNamesAreLeftAlone) {
    // A home of its own, so that the game's usual data folder is one the test can look into.
    test::TempDir home;
    const test::BinaryRun run =
        RunAutoplay({"--rounds", "1", "--players", "3"},
                    {.dataDir = std::filesystem::path(),  // no --data-dir
                     .environment = {"HOME=" + home.Path().string(),
                                     "XDG_DATA_HOME=" + (home.Path() / "data").string()}});
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    ASSERT_EQ(test::LinesOf(run.standardOutput).size(), 1u) << run.standardOutput;
    std::error_code ec;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home.Path(), ec)) {
        EXPECT_NE(entry.path().filename(), "state.dat") << entry.path();
    }
}

TEST(AutoPlayRunTest, ABadModeIsAUsageError) {
    EXPECT_EQ(RunAutoplay({"--mode", "sideways"}).exitCode, 2);
}

}  // namespace
}  // namespace tells
