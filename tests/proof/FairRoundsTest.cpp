// The promises of the round rules, measured over many seeded rounds of the real binary: how
// often a round is a variant, how the out player moves round the group in every game of a run,
// and that the whole games of the automatic player keep both. The seeds are fixed, so every run
// measures the same rounds.
//
// The simulation writes the category histories every round; its data folder sits in memory
// (/dev/shm) where there is one, so that ten thousand rounds take a second, not half a minute.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "support/AutoPlayLog.h"
#include "support/RunBinary.h"
#include "support/TestContext.h"

namespace tells {
namespace {

constexpr float kChanceOfVariant = 0.15f;  // the shipped chance of a Confused or OneIn round
const std::vector<std::string> kFive = {"Ann", "Ben", "Cy", "Dee", "Eve"};

struct SimulatedRound {
    int game = 0;
    std::string mode;
    std::string out;
};

std::vector<SimulatedRound> Simulate(int rounds, int games, int seed) {
    test::TempDir data("/dev/shm");
    const test::BinaryRun run =
        test::RunBinary({"--simulate", "Ann,Ben,Cy,Dee,Eve", "--rounds", std::to_string(rounds),
                         "--games", std::to_string(games), "--seed", std::to_string(seed)},
                        {.dataDir = data.Path()});
    EXPECT_EQ(run.exitCode, 0) << run.standardError;
    EXPECT_EQ(run.standardError.find("[warning]"), std::string::npos) << run.standardError;
    const std::regex line("game (\\d+) round \\d+ (Normal|Confused|OneIn): (.+)");
    std::vector<SimulatedRound> out;
    for (const std::string& text : test::LinesOf(run.standardOutput)) {
        std::smatch m;
        if (!std::regex_match(text, m, line)) {
            ADD_FAILURE() << text;
            continue;
        }
        out.push_back({std::stoi(m[1]), m[2], m[3]});
    }
    EXPECT_EQ(static_cast<int>(out.size()), rounds * games);
    return out;
}

/// In one game's out players in order: the share of rounds whose out player was out the round
/// before too, and the most turns over the fewest.
struct Fairness {
    double repeats = 0;
    double spread = 0;
};

Fairness FairnessOf(const std::vector<std::string>& outs, const std::vector<std::string>& names) {
    std::map<std::string, int> turns;
    for (const std::string& name : names) turns[name] = 0;
    int repeats = 0;
    for (std::size_t i = 0; i < outs.size(); ++i) {
        ++turns[outs[i]];
        if (i > 0 && outs[i] == outs[i - 1]) ++repeats;
    }
    const auto [least, most] = std::minmax_element(
        turns.begin(), turns.end(), [](auto& a, auto& b) { return a.second < b.second; });
    EXPECT_GT(least->second, 0) << least->first << " was never out";
    return {static_cast<double>(repeats) / static_cast<double>(outs.size()),
            least->second > 0 ? static_cast<double>(most->second) / least->second : 1e9};
}

TEST(FairRoundsTest, AVariantRoundComesAtTheChanceOverTenThousandRounds) {
    for (int seed : {1, 2}) {
        SCOPED_TRACE(seed);
        const std::vector<SimulatedRound> rounds = Simulate(10000, 1, seed);
        ASSERT_EQ(rounds.size(), 10000u);
        std::map<std::string, int> modes;
        int backToNormal = 0;
        for (std::size_t i = 0; i < rounds.size(); ++i) {
            ++modes[rounds[i].mode];
            if (i > 0 && rounds[i - 1].mode != "Normal" && rounds[i].mode == "Normal")
                ++backToNormal;
        }
        const double variants = (modes["Confused"] + modes["OneIn"]) / 10000.0;
        EXPECT_NEAR(variants, kChanceOfVariant, 0.015);
        // The two variants share the chance evenly, and a variant never sticks.
        EXPECT_NEAR(modes["Confused"] / 10000.0, kChanceOfVariant / 2, 0.015);
        EXPECT_NEAR(modes["OneIn"] / 10000.0, kChanceOfVariant / 2, 0.015);
        EXPECT_GT(backToNormal, (modes["Confused"] + modes["OneIn"]) / 2);
    }
}

TEST(FairRoundsTest, EveryGameOfARunTurnsTheOutPlayerFairly) {
    // Three games of two hundred rounds each, five players, one run: each game on its own.
    for (int seed : {3, 4}) {
        SCOPED_TRACE(seed);
        const std::vector<SimulatedRound> rounds = Simulate(200, 3, seed);
        for (int game = 1; game <= 3; ++game) {
            SCOPED_TRACE(game);
            std::vector<std::string> outs;
            for (const SimulatedRound& r : rounds) {
                if (r.game == game) outs.push_back(r.out);
            }
            ASSERT_EQ(outs.size(), 200u);
            const Fairness fair = FairnessOf(outs, kFive);
            EXPECT_LE(fair.repeats, 0.05);
            EXPECT_LE(fair.spread, 1.25);
        }
    }
}

TEST(FairRoundsTest, WholeGamesOfTheAutomaticPlayerKeepTheRules) {
    // Two hundred rounds of five players make some twenty short games in one run.
    test::TempDir data("/dev/shm");
    const test::BinaryRun run = test::RunBinary(
        {"--headless", "--autoplay", "--players", "5", "--rounds", "200", "--seed", "5"},
        {.dataDir = data.Path()});
    test::ExpectScoredGames(run, 5, 200, "");
    std::map<int, std::vector<std::string>> games;
    std::vector<std::string> outs;
    int variants = 0;
    for (const std::string& line : test::LinesOf(run.standardOutput)) {
        test::AutoPlayRound r;
        if (!test::ParseAutoPlayRound(line, r)) continue;
        games[r.game].push_back(r.out);
        outs.push_back(r.out);
        if (r.mode != "Normal") ++variants;
    }
    ASSERT_EQ(outs.size(), 200u);
    EXPECT_GT(games.size(), 5u);
    const std::vector<std::string> names = {"Player1", "Player2", "Player3", "Player4", "Player5"};
    for (const auto& [game, inGame] : games) {
        int repeats = 0;
        for (std::size_t i = 1; i < inGame.size(); ++i) repeats += inGame[i] == inGame[i - 1];
        EXPECT_LE(repeats, static_cast<int>(0.05 * static_cast<double>(inGame.size())))
            << "game " << game;
    }
    // Short games each start a fresh bag; the turns stay even over the whole run all the same.
    EXPECT_LE(FairnessOf(outs, names).spread, 1.25);
    EXPECT_GT(variants, 0) << "two hundred rounds hold some variant rounds";
    EXPECT_LT(variants, 60);
}

}  // namespace
}  // namespace tells
