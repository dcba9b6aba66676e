// The simulation, run through the real binary as a designer runs it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/TestContext.h"

namespace tells {
namespace {

struct ProgramRun {
    int exitCode = -1;
    std::string output;
};

/// Runs the binary with `arguments` (fixed by the tests, already quoted). `withErrors` merges
/// the standard error into the output.
ProgramRun RunTells(const std::string& arguments, bool withErrors = false) {
    const std::string command =
        std::string("'") + TELLS_BINARY + "' " + arguments + (withErrors ? " 2>&1" : " 2>/dev/null");
    ProgramRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) run.output.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

/// Checks that `output` holds one line per round, in order, each naming one of `names`.
void ExpectRounds(const std::string& output, int games, int rounds, const std::set<std::string>& names) {
    const std::vector<std::string> lines = Lines(output);
    ASSERT_EQ(static_cast<int>(lines.size()), games * rounds) << output;
    const std::regex pattern("game (\\d+) round (\\d+): (.+)");
    for (int i = 0; i < games * rounds; ++i) {
        std::smatch m;
        const std::string& line = lines[static_cast<std::size_t>(i)];
        ASSERT_TRUE(std::regex_match(line, m, pattern)) << line;
        EXPECT_EQ(std::stoi(m[1]), i / rounds + 1) << line;
        EXPECT_EQ(std::stoi(m[2]), i % rounds + 1) << line;
        EXPECT_EQ(names.count(m[3]), 1u) << "not a player of the list: " << line;
    }
}

TEST(SimulationTest, TheSameSeedPrintsTheSameRounds) {
    const std::string arguments = "--simulate 'Ann,Ben,Cy,Dee' --rounds 8 --games 3 --seed 11";
    const ProgramRun first = RunTells(arguments);
    const ProgramRun second = RunTells(arguments);
    ASSERT_EQ(first.exitCode, 0);
    ASSERT_EQ(second.exitCode, 0);
    ExpectRounds(first.output, 3, 8, {"Ann", "Ben", "Cy", "Dee"});
    EXPECT_EQ(first.output, second.output);

    std::set<std::string> outPlayers;
    for (const std::string& line : Lines(first.output)) outPlayers.insert(line.substr(line.find(": ") + 2));
    EXPECT_GT(outPlayers.size(), 1u) << "24 rounds never all pick the same player";
}

TEST(SimulationTest, NamesAreTrimmedAndEmptyOnesDropped) {
    const ProgramRun run = RunTells("--simulate ' Ann ,, Ben,\t, Cy ' --rounds 12 --seed 5");
    ASSERT_EQ(run.exitCode, 0);
    ExpectRounds(run.output, 1, 12, {"Ann", "Ben", "Cy"});
}

TEST(SimulationTest, RefusesFewerThanTwoNames) {
    for (const char* names : {"Ann", " , Ann , ", ",,", " ", ""}) {
        const ProgramRun run = RunTells(std::string("--simulate '") + names + "' --rounds 3", true);
        EXPECT_EQ(run.exitCode, 2) << "'" << names << "'";
        EXPECT_NE(run.output.find("at least two names"), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("game 1"), std::string::npos) << "no round is played";
    }
}

TEST(SimulationTest, EveryRoundCountsInTheStatisticsOfTheDataFolder) {
    test::TempDir data;
    const ProgramRun run = RunTells("--simulate 'Ann,Ben,Cy' --rounds 4 --games 2 --seed 3 --data-dir '" +
                             data.Path().string() + "'");
    ASSERT_EQ(run.exitCode, 0);
    ExpectRounds(run.output, 2, 4, {"Ann", "Ben", "Cy"});
    std::ifstream file(data.Path() / "stats.dat");
    ASSERT_TRUE(file) << "the statistics are saved in the given folder";
    const nlohmann::json stats = nlohmann::json::parse(file, nullptr, false);
    ASSERT_FALSE(stats.is_discarded());
    EXPECT_EQ(stats["data"]["gamesFinished"], 8);
    EXPECT_EQ(stats["data"]["gamesStarted"], 8);
}

}  // namespace
}  // namespace tells
