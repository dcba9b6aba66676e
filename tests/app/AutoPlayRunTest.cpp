// Whole games through the real binary without hands: every printed round is scored again here
// from its printed votes, out player and guess, and must come out as the game printed it.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/TestContext.h"

namespace tells {
namespace {

// The session's points, as the game is assembled.
constexpr int kGroupVote = 1;
constexpr int kIndividualVote = 1;
constexpr int kDodge = 2;
constexpr int kGuess = 2;
constexpr int kScoreLimit = 10;

bool LongTests() {
    const char* value = std::getenv("TELLS_LONG_TESTS");
    return value && std::string(value) == "1";
}

struct ProgramRun {
    int exitCode = -1;
    std::vector<std::string> out;
    std::vector<std::string> err;
};

std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

ProgramRun RunAutoplay(const std::string& arguments, const std::string& environment = "") {
    test::TempDir dir;
    const std::filesystem::path out = dir.Path() / "out.txt";
    const std::filesystem::path err = dir.Path() / "err.txt";
    const std::string command = environment + " SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \"" TELLS_BINARY
                                "\" --headless --autoplay " +
                                arguments + " >\"" + out.string() + "\" 2>\"" + err.string() + "\"";
    ProgramRun run;
    const int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = ReadLines(out);
    run.err = ReadLines(err);
    return run;
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    for (std::string part; std::getline(in, part, separator);) parts.push_back(part);
    return parts;
}

struct Points {
    int round = 0;
    int total = 0;
};

struct RoundLine {
    int round = 0;
    int game = 0;
    std::string mode;
    std::string out;
    std::vector<std::pair<std::string, std::string>> votes;  // voter, voted ("none": no vote)
    std::string mostVoted;
    bool guessRight = false;
    std::vector<std::pair<std::string, Points>> points;  // in roster order
};

bool ParseRound(const std::string& line, RoundLine& r) {
    static const std::regex pattern(
        "round=(\\d+) game=(\\d+) mode=(Normal|Confused|OneIn) out=(\\S+) votes=(\\S+) mostVoted=(\\S+) "
        "guess=(right|wrong) points=(\\S+)");
    std::smatch m;
    if (!std::regex_match(line, m, pattern)) return false;
    r.round = std::stoi(m[1]);
    r.game = std::stoi(m[2]);
    r.mode = m[3];
    r.out = m[4];
    for (const std::string& vote : Split(m[5], ',')) {
        const auto arrow = vote.find("->");
        if (arrow == std::string::npos) return false;
        r.votes.emplace_back(vote.substr(0, arrow), vote.substr(arrow + 2));
    }
    r.mostVoted = m[6];
    r.guessRight = m[7] == "right";
    static const std::regex entry("(\\S+):\\+(\\d+):(\\d+)");
    for (const std::string& item : Split(m[8], ',')) {
        std::smatch e;
        if (!std::regex_match(item, e, entry)) return false;
        r.points.push_back({e[1], Points{std::stoi(e[2]), std::stoi(e[3])}});
    }
    return true;
}

/// The most voted player by the printed votes: strictly the most, "tie" otherwise.
std::string MostVoted(const RoundLine& r) {
    std::map<std::string, int> counts;
    for (const auto& [voter, voted] : r.votes) {
        if (voted != "none") ++counts[voted];
    }
    std::string best = "tie";
    int most = 0;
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

int ExpectedPoints(const RoundLine& r, const std::string& player) {
    const bool caught = MostVoted(r) == r.out;
    if (player == r.out) return (caught ? 0 : kDodge) + (r.guessRight ? kGuess : 0);
    int points = caught ? kGroupVote : 0;
    for (const auto& [voter, voted] : r.votes) {
        if (voter == player && voted == r.out) points += kIndividualVote;
    }
    return points;
}

/// Checks a whole run's output for `players` players and `rounds` rounds (mode: "" or a
/// forced mode's printed name).
void CheckGames(const ProgramRun& run, int players, int rounds, const std::string& mode) {
    ASSERT_EQ(run.exitCode, 0);
    for (const std::string& line : run.err) {
        EXPECT_EQ(line.find("[warning]"), std::string::npos) << line;
        EXPECT_EQ(line.find("[error]"), std::string::npos) << line;
    }
    std::vector<std::string> names;
    for (int i = 1; i <= players; ++i) names.push_back("Player" + std::to_string(i));

    std::map<std::string, int> totals;
    int roundsSeen = 0;
    int game = 1;
    bool expectGameOver = false;
    std::vector<std::string> leaders;
    static const std::regex over("game=(\\d+) over rounds=(\\d+) winners=(\\S+)");
    int roundInGame = 0;
    for (const std::string& line : run.out) {
        SCOPED_TRACE(line);
        std::smatch m;
        if (std::regex_match(line, m, over)) {
            ASSERT_TRUE(expectGameOver) << "a game ended below the score limit";
            EXPECT_EQ(std::stoi(m[1]), game);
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
        RoundLine r;
        ASSERT_TRUE(ParseRound(line, r));
        ++roundsSeen;
        ++roundInGame;
        EXPECT_EQ(r.round, roundsSeen);
        EXPECT_EQ(r.game, game);
        if (!mode.empty()) {
            EXPECT_EQ(r.mode, mode);
        }
        EXPECT_NE(std::find(names.begin(), names.end(), r.out), names.end());

        ASSERT_EQ(static_cast<int>(r.votes.size()), players) << "one vote (or none) per player";
        for (int i = 0; i < players; ++i) {
            const auto& [voter, voted] = r.votes[static_cast<std::size_t>(i)];
            EXPECT_EQ(voter, names[static_cast<std::size_t>(i)]);
            EXPECT_NE(voter, voted) << "nobody votes for themself";
            if (voted != "none") {
                EXPECT_NE(std::find(names.begin(), names.end(), voted), names.end());
            }
        }
        EXPECT_EQ(r.mostVoted, MostVoted(r));

        ASSERT_EQ(static_cast<int>(r.points.size()), players);
        int best = 0;
        for (int i = 0; i < players; ++i) {
            const auto& [name, points] = r.points[static_cast<std::size_t>(i)];
            EXPECT_EQ(name, names[static_cast<std::size_t>(i)]);
            EXPECT_EQ(points.round, ExpectedPoints(r, name)) << name;
            totals[name] += points.round;
            EXPECT_EQ(points.total, totals[name]) << name;
            best = std::max(best, points.total);
        }
        leaders.clear();
        for (const auto& [name, points] : r.points) {
            if (points.total == best) leaders.push_back(name);
        }
        std::sort(leaders.begin(), leaders.end());
        expectGameOver = best >= kScoreLimit;
    }
    EXPECT_EQ(roundsSeen, rounds);
}

TEST(AutoPlayRunTest, EveryRoundIsScoredByTheRules) {
    struct Case {
        int players;
        const char* mode;     // the --mode argument, or empty
        const char* printed;  // the mode every line must name, or empty
    };
    const int rounds = LongTests() ? 50 : 12;
    for (const Case& c : {Case{3, "random", ""}, Case{5, "confused", "Confused"}, Case{8, "oneIn", "OneIn"},
                          Case{12, "", ""}}) {
        SCOPED_TRACE(c.players);
        std::string arguments = "--rounds " + std::to_string(rounds) + " --players " + std::to_string(c.players) +
                                " --seed " + std::to_string(100 + c.players);
        if (*c.mode) arguments += std::string(" --mode ") + c.mode;
        const ProgramRun run = RunAutoplay(arguments);
        CheckGames(run, c.players, rounds, c.printed);
        if (std::string(c.mode) == "random") {
            std::map<std::string, int> modes;
            for (const std::string& line : run.out) {
                RoundLine r;
                if (ParseRound(line, r)) ++modes[r.mode];
            }
            EXPECT_GT(modes["Normal"], 0);
            EXPECT_GT(modes["Confused"], 0);
            EXPECT_GT(modes["OneIn"], 0);
        }
    }
}

TEST(AutoPlayRunTest, TheSavedNamesOfANamedDataFolderAreTheMadeUpPlayers) {
    test::TempDir dir;
    const ProgramRun run = RunAutoplay("--rounds 1 --players 3 --data-dir \"" + dir.Path().string() + "\"");
    ASSERT_EQ(run.exitCode, 0);
    std::ifstream in(dir.Path() / "state.dat");
    const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(saved.find("Player3"), std::string::npos) << "the run played in the folder it was given";
}

TEST(AutoPlayRunTest, WithoutADataFolderTheRealSavedNamesAreLeftAlone) {
    // A home of its own, so that the game's usual data folder is one the test can look into.
    test::TempDir home;
    const std::string environment =
        "HOME=\"" + home.Path().string() + "\" XDG_DATA_HOME=\"" + (home.Path() / "data").string() + "\"";
    const ProgramRun run = RunAutoplay("--rounds 1 --players 3", environment);
    ASSERT_EQ(run.exitCode, 0);
    ASSERT_EQ(run.out.size(), 1u);
    std::error_code ec;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home.Path(), ec)) {
        EXPECT_NE(entry.path().filename(), "state.dat") << entry.path();
    }
}

TEST(AutoPlayRunTest, ABadModeIsAUsageError) {
    EXPECT_EQ(RunAutoplay("--mode sideways").exitCode, 2);
}

}  // namespace
}  // namespace tells
