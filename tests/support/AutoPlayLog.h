#pragma once
// Reads what `tells --autoplay` prints (one line per round, one line per finished game) and
// scores every round again from its printed votes, out player and guess, so that tests of the
// automatic player can check the game's own scoring against the rules.
//
//   const test::BinaryRun run = test::RunBinary({"--headless", "--autoplay", "--rounds", "12"});
//   test::ExpectScoredGames(run, 4, 12, "");

#include <string>
#include <utility>
#include <vector>

#include "support/RunBinary.h"

namespace tells::test {

/// One player's points in a round line: this round's and the game's total after it.
struct AutoPlayPoints {
    int round = 0;
    int total = 0;
};

/// One printed round.
struct AutoPlayRound {
    int round = 0;
    int game = 0;
    std::string mode;
    std::string out;
    /// The insider who had the other word of a Confused round; "none" in the other modes.
    std::string confused;
    std::vector<std::pair<std::string, std::string>> votes;  // voter, voted ("none": no vote)
    std::string mostVoted;
    bool guessRight = false;
    std::vector<std::pair<std::string, AutoPlayPoints>> points;  // in roster order
};

/// Reads a round line into `round`; false when the line is not one.
bool ParseAutoPlayRound(const std::string& line, AutoPlayRound& round);

/// The most voted player by the printed votes: strictly the most, "tie" otherwise.
std::string MostVotedOf(const AutoPlayRound& round);

/// The points `player` earns in `round` by the rules and the shipped point values.
int ExpectedPointsOf(const AutoPlayRound& round, const std::string& player);

/// The lines of `text`.
std::vector<std::string> LinesOf(const std::string& text);

/// Checks a whole autoplay run of `players` made-up players ("Player1" on) over `rounds`
/// rounds: a clean exit with no warning, error or sanitizer report; every round line in order,
/// one vote (or none) per player and never for themself, one insider with the other word in
/// each Confused round (and nobody in the others), the most voted player and every
/// player's points as the rules give them, totals that add up and start again with each game;
/// each game ends exactly when a total reaches the score limit, naming the leaders. `mode` is
/// the mode every line must name, or empty for any.
void ExpectScoredGames(const BinaryRun& run, int players, int rounds, const std::string& mode);

}  // namespace tells::test
