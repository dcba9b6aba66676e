// Many whole games through the real binary without hands, with random group sizes and every
// mode: every run must end cleanly, with one line per round, no warning or error, and totals
// that add up round by round (and start again after each game).
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/TestContext.h"

namespace tells {
namespace {

int RoundsPerRun() {
    const char* value = std::getenv("TELLS_LONG_TESTS");
    return value && std::string(value) == "1" ? 100 : 25;
}

std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

/// One autoplay run of `rounds` rounds for `players` players in `mode`; checks its output.
void SoakRun(int players, const std::string& mode, int rounds, unsigned seed) {
    SCOPED_TRACE(std::to_string(players) + " players, mode " + mode + ", seed " + std::to_string(seed));
    test::TempDir dir;
    const std::filesystem::path out = dir.Path() / "out.txt";
    const std::filesystem::path err = dir.Path() / "err.txt";
    const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \"" TELLS_BINARY
                                "\" --headless --autoplay --rounds " +
                                std::to_string(rounds) + " --players " + std::to_string(players) + " --mode " + mode +
                                " --seed " + std::to_string(seed) + " >\"" + out.string() + "\" 2>\"" + err.string() +
                                "\"";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << "the run was killed by a signal";
    ASSERT_EQ(WEXITSTATUS(status), 0);
    for (const std::string& line : ReadLines(err)) {
        EXPECT_EQ(line.find("[warning]"), std::string::npos) << line;
        EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
        EXPECT_EQ(line.find("runtime error"), std::string::npos) << line;
    }

    static const std::regex round("round=(\\d+) game=\\d+ mode=\\S+ out=\\S+ votes=\\S+ mostVoted=\\S+ "
                                  "guess=(right|wrong) points=(\\S+)");
    static const std::regex entry("(\\S+):\\+(\\d+):(\\d+)");
    std::map<std::string, int> totals;
    int seen = 0;
    for (const std::string& line : ReadLines(out)) {
        SCOPED_TRACE(line);
        if (line.starts_with("game=")) {
            totals.clear();
            continue;
        }
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, round));
        EXPECT_EQ(std::stoi(m[1]), ++seen);
        std::stringstream items(m[3]);
        int count = 0;
        for (std::string item; std::getline(items, item, ',');) {
            std::smatch e;
            ASSERT_TRUE(std::regex_match(item, e, entry)) << item;
            totals[e[1]] += std::stoi(e[2]);
            EXPECT_EQ(std::stoi(e[3]), totals[e[1]]) << item;
            ++count;
        }
        EXPECT_EQ(count, players);
    }
    EXPECT_EQ(seen, rounds);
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
TEST(AutoPlaySoakTest, FirstHundredRounds) { SoakRuns(1, 4); }
TEST(AutoPlaySoakTest, SecondHundredRounds) { SoakRuns(2, 4); }

}  // namespace
}  // namespace tells
