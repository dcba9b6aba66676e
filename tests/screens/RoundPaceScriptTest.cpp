// A round played as fast as the game lets players go, nobody talking: every tap as soon as its
// button can take it. The scripts (tests/scripts/pace-*.tells) check the round's taps and game
// time themselves (expect-pace) and print them; the test reads the printed figures too, so a
// script that lost its check would not pass unnoticed.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "support/RunBinary.h"
#include "support/TestContext.h"

namespace tells {
namespace {

struct Pace {
    const char* script;
    int players;
    int mostTaps;
    double mostSeconds;
};

class RoundPaceScriptTest : public ::testing::TestWithParam<Pace> {};

TEST_P(RoundPaceScriptTest, ARoundWithoutTalkingTakesNoMoreTapsOrTimeThanItsGoal) {
    const Pace& pace = GetParam();
    const std::filesystem::path script =
        std::filesystem::path(TELLS_SOURCE_DIR) / "tests/scripts" / pace.script;
    test::TempDir data;
    const test::BinaryRun run = test::RunBinary(
        {"--headless", "--seed", "7", "--lang", "EN_US", "--script", script.string()},
        {.dataDir = data.Path(), .workingDir = data.Path()});
    const std::string output = run.Output();
    ASSERT_EQ(run.exitCode, 0) << output;
    std::smatch figures;
    const std::regex line(R"(pace: (\d+) taps, ([0-9.]+) s of game time)");
    ASSERT_TRUE(std::regex_search(output, figures, line)) << output;
    const int taps = std::stoi(figures[1]);
    const double seconds = std::stod(figures[2]);
    // A round has at least the taps every player must make: the secret card and its guard, a
    // question turn each and a vote each.
    EXPECT_GE(taps, pace.players * 5) << output;
    EXPECT_LE(taps, pace.mostTaps) << output;
    EXPECT_GT(seconds, 0) << output;
    EXPECT_LE(seconds, pace.mostSeconds) << output;
}

INSTANTIATE_TEST_SUITE_P(Groups, RoundPaceScriptTest,
                         ::testing::Values(Pace{"pace-4.tells", 4, 43, 60},
                                           Pace{"pace-7.tells", 7, 60, 80}),
                         [](const ::testing::TestParamInfo<Pace>& info) {
                             return std::to_string(info.param.players) + "Players";
                         });

}  // namespace
}  // namespace tells
