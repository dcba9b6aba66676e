// Many whole games through the real binary without hands, with random group sizes and every
// mode: every run must end cleanly, with one line per round, no warning, error or sanitizer
// report, and every round scored by the rules with totals that add up round by round (and
// start again after each game).
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "support/AutoPlayLog.h"
#include "support/RunBinary.h"

namespace tells {
namespace {

int RoundsPerRun() {
    const char* value = std::getenv("TELLS_LONG_TESTS");
    return value && std::string(value) == "1" ? 100 : 25;
}

/// The mode every round line names when `mode` is forced, empty for "random".
std::string PrintedMode(const std::string& mode) {
    if (mode == "normal") return "Normal";
    if (mode == "confused") return "Confused";
    if (mode == "oneIn") return "OneIn";
    return "";
}

/// One autoplay run of `rounds` rounds for `players` players in `mode`; checks its output.
void SoakRun(int players, const std::string& mode, int rounds, unsigned seed) {
    SCOPED_TRACE(std::to_string(players) + " players, mode " + mode + ", seed " +
                 std::to_string(seed));
    const test::BinaryRun run = test::RunBinary(
        {"--headless", "--autoplay", "--rounds", std::to_string(rounds), "--players",
         std::to_string(players), "--mode", mode, "--seed", std::to_string(seed)});
    test::ExpectScoredGames(run, players, rounds, PrintedMode(mode));
}

/// Runs of random group sizes (3 to 12) cycling through the forced modes.
void SoakRuns(unsigned seed, int runs) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> players(3, 12);
    const std::vector<std::string> modes = {"normal", "confused", "oneIn", "random"};
    for (int i = 0; i < runs; ++i) {
        SoakRun(players(random), modes[static_cast<std::size_t>(i) % modes.size()], RoundsPerRun(),
                seed * 100 + static_cast<unsigned>(i));
    }
}

// Two halves of 100 rounds each, so that each stays a short test.
TEST(AutoPlaySoakTest, FirstHundredRounds) {
    SoakRuns(1, 4);
}
TEST(AutoPlaySoakTest, SecondHundredRounds) {
    SoakRuns(2, 4);
}

}  // namespace
}  // namespace tells
