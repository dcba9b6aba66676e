// The simulation, run through the real binary as a designer runs it.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/RunBinary.h"
#include "support/TestContext.h"

namespace tells {
namespace {

// std::getline gives no extra empty line for a final line break, so the count is the same with or
// without one. A blank line in the middle does count.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

/// Checks that `output` holds one line per round, in order, each naming a mode and one of
/// `names`.
void ExpectRounds(const std::string& output, int games, int rounds,
                  const std::set<std::string>& names) {
    const std::vector<std::string> lines = Lines(output);
    // A wrong count stops here, before the loop could index past the end. A failed ASSERT leaves
    // only this function, so the calling test still goes on.
    ASSERT_EQ(static_cast<int>(lines.size()), games * rounds) << output;
    const std::regex pattern("game (\\d+) round (\\d+) (Normal|Confused|OneIn): (.+)");
    for (int i = 0; i < games * rounds; ++i) {
        std::smatch m;
        // `m` keeps iterators into the line, so `line` refers to the string held in `lines`, which
        // outlives the match.
        const std::string& line = lines[static_cast<std::size_t>(i)];
        ASSERT_TRUE(std::regex_match(line, m, pattern)) << line;
        // Games and rounds are numbered from 1. With 8 rounds per game, i = 9 gives 9 / 8 + 1 = 2
        // and 9 % 8 + 1 = 2, which is game 2, round 2.
        EXPECT_EQ(std::stoi(m[1]), i / rounds + 1) << line;
        EXPECT_EQ(std::stoi(m[2]), i % rounds + 1) << line;
        EXPECT_EQ(names.count(m[4]), 1u) << "not a player of the list: " << line;
    }
}

TEST(SimulationTest, TheSameSeedPrintsTheSameRounds) {
    const std::vector<std::string> arguments = {
        "--simulate", "Ann,Ben,Cy,Dee", "--rounds", "8", "--games", "3", "--seed", "11"};
    const test::BinaryRun first = test::RunBinary(arguments);
    const test::BinaryRun second = test::RunBinary(arguments);
    ASSERT_EQ(first.exitCode, 0) << first.standardError;
    ASSERT_EQ(second.exitCode, 0) << second.standardError;
    ExpectRounds(first.standardOutput, 3, 8, {"Ann", "Ben", "Cy", "Dee"});
    EXPECT_EQ(first.standardOutput, second.standardOutput);

    // Two equal runs would also come from a program that always picks the same player, so the
    // picks themselves must vary.
    std::set<std::string> outPlayers;
    // Cuts off all up to the first ": ", so "game 1 round 1 Normal: Ann" leaves "Ann".
    for (const std::string& line : Lines(first.standardOutput))
        outPlayers.insert(line.substr(line.find(": ") + 2));
    EXPECT_GT(outPlayers.size(), 1u) << "24 rounds never all pick the same player";
}

TEST(SimulationTest, NamesAreTrimmedAndEmptyOnesDropped) {
    // The list has five entries between its commas. The empty one and the one holding just a tab
    // are dropped, which leaves three names.
    const test::BinaryRun run =
        test::RunBinary({"--simulate", " Ann ,, Ben,\t, Cy ", "--rounds", "12", "--seed", "5"});
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    ExpectRounds(run.standardOutput, 1, 12, {"Ann", "Ben", "Cy"});
}

TEST(SimulationTest, RefusesFewerThanTwoNames) {
    // Names are counted after trimming and dropping, so " , Ann , " is still one name.
    for (const char* names : {"Ann", " , Ann , ", ",,", " ", ""}) {
        const test::BinaryRun run = test::RunBinary({"--simulate", names, "--rounds", "3"});
        EXPECT_EQ(run.exitCode, 2) << "'" << names << "'";
        EXPECT_NE(run.Output().find("at least two names"), std::string::npos) << run.Output();
        EXPECT_EQ(run.Output().find("game 1"), std::string::npos) << "no round is played";
    }
}

TEST(SimulationTest, EveryRoundCountsInTheStatisticsOfTheDataFolder) {
    test::TempDir data;
    const test::BinaryRun run = test::RunBinary(
        {"--simulate", "Ann,Ben,Cy", "--rounds", "4", "--games", "2", "--seed", "3"},
        {.dataDir = data.Path()});
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    ExpectRounds(run.standardOutput, 2, 4, {"Ann", "Ben", "Cy"});
    std::ifstream file(data.Path() / "stats.dat");
    ASSERT_TRUE(file) << "the statistics are saved in the given folder";
    const nlohmann::json stats = nlohmann::json::parse(file, nullptr, false);
    ASSERT_FALSE(stats.is_discarded());
    // The statistics count each round as a game: 2 games of 4 rounds give 8, not 2.
    EXPECT_EQ(stats["data"]["gamesFinished"], 8);
    EXPECT_EQ(stats["data"]["gamesStarted"], 8);
}

}  // namespace
}  // namespace tells
