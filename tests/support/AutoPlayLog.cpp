/*
 * Turns the text of a finished autoplay run back into rounds and repeats the bookkeeping of each
 * game to compare it with what was printed. ExpectScoredGames walks the output line by line,
 * parses each line that does not end a game, and works out the most voted player and the round's
 * points from the votes. The running totals, the leaders and whether a game-over line is due carry
 * over between lines, so order matters.
 */
#include "support/AutoPlayLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <sstream>

namespace tells::test {

namespace {

// The session's points, as the game is assembled.
constexpr int kGroupVote = 1;
constexpr int kIndividualVote = 1;
constexpr int kDodge = 2;
constexpr int kGuess = 2;
constexpr int kScoreLimit = 10;

// Empty parts in the middle are kept, but a separator at the end adds none: "a,,b" gives "a", ""
// and "b", while "a," gives just "a". Empty text gives no parts.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, separator);) parts.push_back(part);
    return parts;
}

void ExpectNoProblems(const std::string& log) {
    for (const std::string& line : LinesOf(log)) {
        EXPECT_EQ(line.find("[warning]"), std::string::npos) << line;
        EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
        EXPECT_EQ(line.find("runtime error"), std::string::npos) << line;
    }
}

}  // namespace

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Votes and points are appended, so `r` must be freshly made; reusing one would mix two rounds.
// After a false return `r` may be partly filled.
bool ParseAutoPlayRound(const std::string& line, AutoPlayRound& r) {
    static const std::regex pattern(
        "round=(\\d+) game=(\\d+) mode=(Normal|Confused|OneIn) out=(\\S+) confused=(\\S+) "
        "votes=(\\S+) mostVoted=(\\S+) guess=(right|wrong) points=(\\S+)");
    std::smatch m;
    if (!std::regex_match(line, m, pattern)) return false;
    r.round = std::stoi(m[1]);
    r.game = std::stoi(m[2]);
    r.mode = m[3];
    r.out = m[4];
    r.confused = m[5];
    for (const std::string& vote : Split(m[6], ',')) {
        const auto arrow = vote.find("->");
        if (arrow == std::string::npos) return false;
        // "Player1->Player3" has its arrow at 7, so the voter is the first 7 characters and the
        // voted name starts at 9.
        r.votes.emplace_back(vote.substr(0, arrow), vote.substr(arrow + 2));
    }
    r.mostVoted = m[7];
    r.guessRight = m[8] == "right";
    // "Player2:+2:5" reads as 2 points this round and 5 in the game so far. The plus sign is
    // required, so a negative round score is refused.
    static const std::regex entry("(\\S+):\\+(\\d+):(\\d+)");
    for (const std::string& item : Split(m[9], ',')) {
        std::smatch e;
        if (!std::regex_match(item, e, entry)) return false;
        r.points.push_back({e[1], AutoPlayPoints{std::stoi(e[2]), std::stoi(e[3])}});
    }
    return true;
}

std::string MostVotedOf(const AutoPlayRound& r) {
    std::map<std::string, int> counts;
    for (const auto& [voter, voted] : r.votes) {
        if (voted != "none") ++counts[voted];
    }
    std::string best = "tie";
    int most = 0;
    // A tie is provisional: with counts of 2, 2 and 3 the best goes from the first name to "tie"
    // and then to the third name. With no votes at all "tie" stands.
    for (const auto& [name, count] : counts) {
        if (count > most) {
            most = count;
            best = name;
        } else if (count == most) {
            best = "tie";
        }
    }
    return best;
}

// A tie is no catch, because "tie" differs from the out player's name. With Player2 out and
// caught, an insider who voted for Player2 gets 1 + 1 = 2 and another insider 1; Player2 gets 2
// for a right guess, else 0. Uncaught with a right guess, Player2 gets 2 + 2 = 4, and an insider
// who voted for Player2 still gets 1.
int ExpectedPointsOf(const AutoPlayRound& r, const std::string& player) {
    const bool caught = MostVotedOf(r) == r.out;
    if (player == r.out) return (caught ? 0 : kDodge) + (r.guessRight ? kGuess : 0);
    int points = caught ? kGroupVote : 0;
    for (const auto& [voter, voted] : r.votes) {
        if (voter == player && voted == r.out) points += kIndividualVote;
    }
    return points;
}

void ExpectScoredGames(const BinaryRun& run, int players, int rounds, const std::string& mode) {
    ASSERT_EQ(run.signal, 0) << "the run was killed by a signal\n" << run.standardError;
    ASSERT_EQ(run.exitCode, 0) << run.standardError;
    ExpectNoProblems(run.standardError);
    std::vector<std::string> names;
    for (int i = 1; i <= players; ++i) names.push_back("Player" + std::to_string(i));

    std::map<std::string, int> totals;
    int roundsSeen = 0;
    int game = 1;
    bool expectGameOver = false;
    std::vector<std::string> leaders;
    static const std::regex over("game=(\\d+) over rounds=(\\d+) winners=(\\S+)");
    int roundInGame = 0;
    for (const std::string& line : LinesOf(run.standardOutput)) {
        SCOPED_TRACE(line);
        std::smatch m;
        if (std::regex_match(line, m, over)) {
            ASSERT_TRUE(expectGameOver) << "a game ended below the score limit";
            EXPECT_EQ(std::stoi(m[1]), game);
            // Counts the rounds of this game alone, while the round number checked further down
            // runs on through all games.
            EXPECT_EQ(std::stoi(m[2]), roundInGame);
            std::vector<std::string> winners = Split(m[3], ',');
            std::sort(winners.begin(), winners.end());
            EXPECT_EQ(winners, leaders);
            ++game;
            roundInGame = 0;
            totals.clear();
            expectGameOver = false;
            continue;
        }
        ASSERT_FALSE(expectGameOver) << "the game should have ended at the score limit";
        AutoPlayRound r;
        ASSERT_TRUE(ParseAutoPlayRound(line, r));
        ++roundsSeen;
        ++roundInGame;
        EXPECT_EQ(r.round, roundsSeen);
        EXPECT_EQ(r.game, game);
        if (!mode.empty()) {
            EXPECT_EQ(r.mode, mode);
        }
        EXPECT_NE(std::find(names.begin(), names.end(), r.out), names.end());
        // Exactly one insider has the other word in a Confused round, and nobody otherwise.
        if (r.mode == "Confused") {
            EXPECT_NE(std::find(names.begin(), names.end(), r.confused), names.end());
            EXPECT_NE(r.confused, r.out);
        } else {
            EXPECT_EQ(r.confused, "none");
        }

        // Fatal, because the loop below indexes the votes up to `players`.
        ASSERT_EQ(static_cast<int>(r.votes.size()), players) << "one vote (or none) per player";
        for (int i = 0; i < players; ++i) {
            const auto& [voter, voted] = r.votes[static_cast<std::size_t>(i)];
            EXPECT_EQ(voter, names[static_cast<std::size_t>(i)]);
            EXPECT_NE(voter, voted) << "nobody votes for themself";
            if (voted != "none") {
                EXPECT_NE(std::find(names.begin(), names.end(), voted), names.end());
            }
        }
        EXPECT_EQ(r.mostVoted, MostVotedOf(r));

        ASSERT_EQ(static_cast<int>(r.points.size()), players);
        int best = 0;
        for (int i = 0; i < players; ++i) {
            const auto& [name, points] = r.points[static_cast<std::size_t>(i)];
            EXPECT_EQ(name, names[static_cast<std::size_t>(i)]);
            EXPECT_EQ(points.round, ExpectedPointsOf(r, name)) << name;
            totals[name] += points.round;
            EXPECT_EQ(points.total, totals[name]) << name;
            best = std::max(best, points.total);
        }
        leaders.clear();
        // Everyone who shares the best total leads. Leaders and printed winners are both sorted as
        // text, so the order in which the winners are printed does not matter.
        for (const auto& [name, points] : r.points) {
            if (points.total == best) leaders.push_back(name);
        }
        std::sort(leaders.begin(), leaders.end());
        // Totals of 10 and 7 mean that the next line must end the game; with a best of 9 it must
        // be another round.
        expectGameOver = best >= kScoreLimit;
    }
    EXPECT_EQ(roundsSeen, rounds);
}

}  // namespace tells::test
