// A whole game of three rounds through the real binary, once per language: four names, a
// Normal, a Confused and a OneIn round through every screen, the game-over screen and the
// registration after it. The test replays the game from the dumps the script writes: who was
// out and the secret word (from the secret cards), the votes (from the vote screens) and the
// guesses (from the guess screen), scores every round by the game's rules and compares the
// totals with the score screens, the winners with the game-over screen, and the names with the
// registration after the game. Every visible text must fit its box and lie inside the window;
// the screenshots are for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "content/Loco.h"
#include "support/DumpReader.h"
#include "support/RunBinary.h"
#include "support/TestContext.h"

namespace tells {
namespace {

constexpr int kPlayers = 4;
constexpr int kRounds = 3;

// The shipped point values (see the session's settings).
constexpr int kPointsForIndividualVote = 1;
constexpr int kPointsForGroupVote = 1;
constexpr int kPointsForDodge = 2;
constexpr int kPointsForGuess = 2;

using test::ActiveElement;
using test::IsActive;
using test::Json;
using test::ReadDump;
using test::TextOf;

/// The names of the active elements of a list whose names start with `prefix` followed by a
/// number ("PlayerButton3"), mapped from that number to the element's path.
std::map<int, std::string> ListEntries(const Json& dump, const std::string& parent,
                                       const std::string& prefix) {
    std::map<int, std::string> out;
    const std::string marker = parent + "/" + prefix;
    for (const Json& e : dump["elements"]) {
        const std::string path = e["path"];
        const std::size_t at = path.rfind(marker);
        if (!IsActive(e) || at == std::string::npos) continue;
        const std::string rest = path.substr(at + marker.size());
        if (rest.empty() || rest.find_first_not_of("0123456789") != std::string::npos) continue;
        out[std::stoi(rest)] = path;
    }
    return out;
}

/// The number of the one entry of the list whose card shows its selected face.
std::optional<int> SelectedEntry(const Json& dump, const std::string& parent,
                                 const std::string& prefix, const std::string& what) {
    std::vector<int> selected;
    for (const auto& [number, path] : ListEntries(dump, parent, prefix)) {
        if (ActiveElement(dump, path + "/Card/Selected")) selected.push_back(number);
    }
    if (selected.size() != 1) {
        ADD_FAILURE() << what << ": " << selected.size() << " entries of " << prefix
                      << " are selected";
        return std::nullopt;
    }
    return selected.front();
}

/// Every visible text lies inside the window and fits its box. A text scaled to nothing or
/// moved wholly off the window (by a transition that is out) is not visible; names racing past
/// the reveal's window and entries of a scrolling list run past the window by design.
void ExpectTextsOnScreen(const Json& dump, const std::string& what) {
    const Json* screen = ActiveElement(dump, "/SafeArea");
    ASSERT_NE(screen, nullptr) << what;
    const double width = (*screen)["screenRect"]["width"];
    const double height = (*screen)["screenRect"]["height"];
    constexpr double kSlack = 1;
    int texts = 0;
    for (const Json& e : dump["elements"]) {
        if (!IsActive(e) || e.value("text", "").empty()) continue;
        const std::string path = e["path"];
        if (path.find("Viewport/") != std::string::npos ||
            path.find("/NameStrip/") != std::string::npos)
            continue;
        const Json& r = e["screenRect"];
        const double x = r["x"], y = r["y"], w = r["width"], h = r["height"];
        if (w <= 0 || h <= 0 || x >= width || y >= height || x + w <= 0 || y + h <= 0) continue;
        ++texts;
        const std::string where = what + ": " + path + " \"" + e["text"].get<std::string>() + "\"";
        EXPECT_GE(x, -kSlack) << where;
        EXPECT_GE(y, -kSlack) << where;
        EXPECT_LE(x + w, width + kSlack) << where;
        EXPECT_LE(y + h, height + kSlack) << where;
        EXPECT_TRUE(e.value("fits", true)) << where << " overflows its box";
    }
    EXPECT_GT(texts, 0) << what << " shows no text";
}

struct Round {
    std::string outPlayer;
    std::string secretWord;
    /// Voter -> the player voted for; a voter without an entry gave no vote.
    std::map<std::string, std::string> votedFor;
    std::string guess;
};

class FullGameScriptTest : public ::testing::TestWithParam<const char*> {
protected:
    std::filesystem::path out;
    std::string outText;
    std::string oneInInstructions;
    std::string confusedText;
    std::vector<std::string> roster;

    Json Dump(const std::string& name) { return ReadDump(out / (name + ".json")); }

    // The out player and the secret word from the four secret cards. In the Confused round one
    // insider's card shows the other word; the secret word is the one the others saw.
    void ReadSecrets(int r, bool confused, Round& round) {
        std::vector<std::string> seen;
        std::map<std::string, int> words;
        for (int p = 1; p <= kPlayers; ++p) {
            const std::string name = "r" + std::to_string(r) + "-secret-" + std::to_string(p);
            const Json card = Dump(name);
            const std::string player =
                TextOf(card, "/SecretScreen/SafePanel/PlayerName/Text", name);
            const std::string word =
                TextOf(card, "/SecretScreen/SafePanel/Card/CardBody/Front/Word", name);
            seen.push_back(player);
            if (word == outText) {
                EXPECT_TRUE(round.outPlayer.empty())
                    << name << ": a second out card, for " << player;
                round.outPlayer = player;
            } else {
                ++words[word];
            }
        }
        ASSERT_EQ(words.size(), confused ? 2u : 1u) << "round " << r;
        for (const auto& [word, count] : words) {
            if (count > 1 || !confused) round.secretWord = word;
            if (confused) {
                EXPECT_TRUE(count == 1 || count == kPlayers - 2) << word;
            }
        }
        EXPECT_FALSE(round.outPlayer.empty())
            << "round " << r << ": no card showed \"" << outText << "\"";
        EXPECT_FALSE(round.secretWord.empty()) << "round " << r;
        std::vector<std::string> sorted = seen, players = roster;
        std::sort(sorted.begin(), sorted.end());
        std::sort(players.begin(), players.end());
        EXPECT_EQ(sorted, players) << "round " << r << ": every player sees one secret screen";
    }

    // One vote screen per voter: the voter's name at the top and the selected player button.
    void ReadVotes(int r, Round& round) {
        for (int i = 1; i <= kPlayers; ++i) {
            const std::string name = "r" + std::to_string(r) + "-vote-" + std::to_string(i);
            const Json vote = Dump(name);
            const std::string voter = TextOf(vote, "/VoteScreen/SafePanel/PlayerName/Text", name);
            const auto picked = SelectedEntry(vote, "/PlayerList", "PlayerButton", name);
            ASSERT_TRUE(picked) << name;
            ASSERT_GE(*picked, 1);
            ASSERT_LE(*picked, kPlayers);
            const std::string target = roster[*picked - 1];
            EXPECT_EQ(TextOf(vote, "/PlayerButton" + std::to_string(*picked) + "/Card/Name", name),
                      target);
            EXPECT_NE(voter, target) << name << ": the voter is not on the list";
            EXPECT_FALSE(round.votedFor.count(voter)) << name << ": " << voter << " votes twice";
            round.votedFor[voter] = target;
            if (r == 3) {
                EXPECT_EQ(TextOf(vote, "/VoteScreen/SafePanel/Instruction/Text", name),
                          oneInInstructions)
                    << name;
            }
        }
        EXPECT_EQ(round.votedFor.size(), static_cast<std::size_t>(kPlayers)) << "round " << r;
    }

    // The Confused vote lists everyone but the voter (choices after the roster index) and the
    // answer that votes for nobody (the index after the last player).
    void ReadConfusedVotes(int r, Round& round) {
        std::vector<std::string> voters;
        for (int i = 1; i <= kPlayers; ++i) {
            const std::string name =
                "r" + std::to_string(r) + "-confused-vote-" + std::to_string(i);
            const Json vote = Dump(name);
            const auto choices = ListEntries(vote, "/ChoiceList", "Choice");
            ASSERT_EQ(choices.size(), static_cast<std::size_t>(kPlayers)) << name;
            ASSERT_TRUE(choices.count(kPlayers)) << name << ": no answer for the confused";
            std::string voter;
            for (int k = 0; k < kPlayers; ++k) {
                if (!choices.count(k)) voter = roster[k];
            }
            ASSERT_FALSE(voter.empty()) << name;
            voters.push_back(voter);
            const auto picked = SelectedEntry(vote, "/ChoiceList", "Choice", name);
            ASSERT_TRUE(picked) << name;
            if (*picked < kPlayers) round.votedFor[voter] = roster[*picked];
        }
        std::sort(voters.begin(), voters.end());
        EXPECT_EQ(std::unique(voters.begin(), voters.end()), voters.end())
            << "round " << r << ": a voter twice";
        EXPECT_LT(round.votedFor.size(), static_cast<std::size_t>(kPlayers))
            << "round " << r << ": somebody should answer that they are confused";
    }

    // After the reveal, a row per voter shows whom they voted for, the Confused answer as
    // given, and the votes for the most voted player highlighted.
    void CheckBreakdown(int r, const Round& round) {
        const std::string name = "r" + std::to_string(r) + "-breakdown";
        const Json dump = Dump(name);
        std::map<std::string, int> count;
        int top = 0;
        for (const auto& [voter, target] : round.votedFor) top = std::max(top, ++count[target]);
        const auto rows = ListEntries(dump, "/VoteList", "VoteRow");
        EXPECT_EQ(rows.size(), static_cast<std::size_t>(kPlayers)) << name;
        std::set<std::string> voters;
        for (const auto& [number, path] : rows) {
            const std::string voter = TextOf(dump, path + "/Voter", name);
            const std::string suspect = TextOf(dump, path + "/Suspect", name);
            voters.insert(voter);
            const auto vote = round.votedFor.find(voter);
            if (vote == round.votedFor.end()) {
                EXPECT_EQ(suspect, confusedText) << name << ": " << voter;
                EXPECT_TRUE(ActiveElement(dump, path + "/ConfusedMark")) << name;
                continue;
            }
            EXPECT_EQ(suspect, vote->second) << name << ": " << voter;
            EXPECT_EQ(ActiveElement(dump, path + "/Highlight") != nullptr,
                      count[vote->second] == top)
                << name << ": " << voter << " voted for " << vote->second;
        }
        EXPECT_EQ(voters.size(), static_cast<std::size_t>(kPlayers)) << name << ": every voter";
    }

    void ReadGuess(int r, Round& round) {
        const std::string name = "r" + std::to_string(r) + "-guess";
        const Json guess = Dump(name);
        const auto picked = SelectedEntry(guess, "/GuessList", "GuessButton", name);
        ASSERT_TRUE(picked) << name;
        round.guess =
            TextOf(guess, "/GuessButton" + std::to_string(*picked) + "/Card/Selected/Word", name);
        EXPECT_FALSE(round.guess.empty()) << name;
        const std::string reveal = "r" + std::to_string(r) + "-guess-reveal";
        EXPECT_EQ(TextOf(Dump(reveal), "/GuessRevealScreen/GuessCard/Word", reveal), round.guess);
    }
};

/// The player with strictly the most votes; none when the top count is shared.
std::optional<std::string> MostVoted(const Round& round, const std::vector<std::string>& roster) {
    std::map<std::string, int> count;
    for (const auto& [voter, target] : round.votedFor) ++count[target];
    std::optional<std::string> most;
    int best = -1;
    for (const std::string& p : roster) {
        if (count[p] > best) {
            best = count[p];
            most = p;
        } else if (count[p] == best) {
            most.reset();
        }
    }
    return most;
}

bool Caught(const Round& round, const std::vector<std::string>& roster) {
    const auto most = MostVoted(round, roster);
    return most && *most == round.outPlayer;
}

/// The round's points by the game's rules, added to `totals`.
void Score(const Round& round, const std::vector<std::string>& roster,
           std::map<std::string, int>& totals) {
    const bool caught = Caught(round, roster);
    for (const std::string& p : roster) {
        int points = 0;
        if (p == round.outPlayer) {
            if (!caught) points += kPointsForDodge;
            if (round.guess == round.secretWord) points += kPointsForGuess;
        } else {
            if (caught) points += kPointsForGroupVote;
            const auto vote = round.votedFor.find(p);
            if (vote != round.votedFor.end() && vote->second == round.outPlayer)
                points += kPointsForIndividualVote;
        }
        totals[p] += points;
    }
}

TEST_P(FullGameScriptTest, ThreeRoundsScoredByTheRulesThenTheWinnerAndTheNamesKept) {
    const std::filesystem::path script =
        std::filesystem::path(TELLS_SOURCE_DIR) / "tests/scripts/full-game.tells";
    const std::string lang = GetParam();
    {
        test::TestContext ctx;
        Loco::creationSettings = {.locSheetId = "loco", .defaultLanguageKey = "EN_US"};
        Loco::Instance()->SetLanguage(lang);
        outText = Loco::Instance()->GetString("SecretScreenOut");
        oneInInstructions = Loco::Instance()->GetString("VoteInstructionsOneIn");
        confusedText = Loco::Instance()->GetString("VoteConfusedButton");
    }
    ASSERT_FALSE(outText.empty());
    ASSERT_FALSE(oneInInstructions.empty());

    test::TempDir data;
    out = test::OutputPath("screens/full-game/" + lang);
    std::filesystem::remove_all(out);
    std::filesystem::create_directories(out);
    // The script writes its dumps and pictures into the folder it runs in.
    const test::BinaryRun run =
        test::RunBinary({"--headless", "--seed", "7", "--lang", lang, "--script", script.string()},
                        {.dataDir = data.Path(), .workingDir = out});
    const std::string output = run.Output();
    // The game's log stays next to its pictures for a person to read.
    std::ofstream(out / "log.txt") << output;
    ASSERT_EQ(run.exitCode, 0) << output;
    EXPECT_EQ(output.find("[warning]"), std::string::npos) << output;
    EXPECT_EQ(output.find("[error]"), std::string::npos) << output;

    const Json registration = Dump("registration");
    for (int i = 1; i <= kPlayers; ++i) {
        roster.push_back(TextOf(registration, "/NameEntry" + std::to_string(i) + "/Card/NameField",
                                "registration"));
    }
    ASSERT_EQ(roster, (std::vector<std::string>{"Ann", "Zoë", "Cy", "Dee"}));

    // Replay the game from the dumps and score it.
    std::vector<Round> rounds(kRounds);
    std::map<std::string, int> totals;
    for (int r = 1; r <= kRounds; ++r) {
        Round& round = rounds[r - 1];
        ReadSecrets(r, r == 2, round);
        if (r == 2) {
            ReadConfusedVotes(r, round);
        } else {
            ReadVotes(r, round);
        }
        CheckBreakdown(r, round);
        ReadGuess(r, round);
        if (HasFailure()) return;
        Score(round, roster, totals);

        const std::string name = "r" + std::to_string(r) + "-score";
        const Json score = Dump(name);
        for (int k = 1; k <= kPlayers; ++k) {
            const std::string row = "/ScoreRow" + std::to_string(k) + "/Card/";
            const std::string player = roster[k - 1];
            EXPECT_EQ(TextOf(score, row + "Name", name), player) << name;
            EXPECT_EQ(TextOf(score, row + "Score", name), std::to_string(totals[player]))
                << name << ": " << player;
        }
    }

    // The plays cover the outcomes that score differently: a caught and an escaped out player,
    // a right and a wrong guess.
    const auto caughtRounds = std::count_if(
        rounds.begin(), rounds.end(), [this](const Round& round) { return Caught(round, roster); });
    EXPECT_GT(caughtRounds, 0);
    EXPECT_LT(caughtRounds, kRounds);
    const auto rightGuesses = std::count_if(rounds.begin(), rounds.end(), [](const Round& round) {
        return round.guess == round.secretWord;
    });
    EXPECT_GT(rightGuesses, 0);
    EXPECT_LT(rightGuesses, kRounds);

    // The winners: every player with the highest total, in roster order.
    int best = 0;
    for (const auto& [player, total] : totals) best = std::max(best, total);
    std::vector<std::string> winners;
    for (const std::string& p : roster) {
        if (totals[p] == best) winners.push_back(p);
    }
    const Json gameOver = Dump("game-over");
    std::string heroes;
    for (std::size_t i = 0; i < winners.size(); ++i)
        heroes += (i == 0 ? "" : i + 1 == winners.size() ? " & " : ", ") + winners[i];
    EXPECT_EQ(TextOf(gameOver, "/WinnerNames/Text", "game-over"), heroes) << lang;
    // The final standings under the winners: every player's total, highest first.
    const auto rows = ListEntries(gameOver, "/Standings", "Standing");
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(kPlayers));
    int previous = best;
    for (const auto& [number, path] : rows) {
        const std::string player = TextOf(gameOver, path + "/Name", "game-over");
        const int total = std::stoi(TextOf(gameOver, path + "/Score", "game-over"));
        EXPECT_EQ(total, totals[player]) << player;
        EXPECT_LE(total, previous) << "highest first";
        previous = total;
        EXPECT_EQ(ActiveElement(gameOver, path + "/Highlight") != nullptr, total == best) << player;
    }

    const Json after = Dump("registration-after");
    for (int i = 1; i <= kPlayers; ++i) {
        EXPECT_EQ(TextOf(after, "/NameEntry" + std::to_string(i) + "/Card/NameField",
                         "registration-after"),
                  roster[i - 1]);
    }
    if (const Json* fifth = ActiveElement(after, "/NameEntry5/Card/NameField")) {
        EXPECT_EQ(fifth->value("text", ""), "") << "a fifth name appeared";
    }

    for (const auto& entry : std::filesystem::directory_iterator(out)) {
        if (entry.path().extension() == ".json") {
            ExpectTextsOnScreen(ReadDump(entry.path()), lang + " " + entry.path().stem().string());
        }
    }

    for (const char* picture : {"registration.png",  "picker.png",
                                "overview.png",      "secret-guard.png",
                                "secret-card.png",   "question-intro.png",
                                "question.png",      "discussion.png",
                                "vote-intro.png",    "vote-guard.png",
                                "vote-open.png",     "confused-picker.png",
                                "confused-vote.png", "reveal-before.png",
                                "reveal-after.png",  "guess.png",
                                "guess-reveal.png",  "score-1.png",
                                "score-2.png",       "score-3.png",
                                "game-over.png",     "registration-after.png"}) {
        EXPECT_TRUE(std::filesystem::exists(out / picture)) << picture;
    }
}

// A whole game takes a few seconds in a debug build and several times that under the
// sanitizers, so a sanitized build plays it in one language only; the layouts of the others do
// not depend on the sanitizer.
#if defined(__SANITIZE_ADDRESS__)
#define TELLS_FULL_GAME_ONE_LANGUAGE 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TELLS_FULL_GAME_ONE_LANGUAGE 1
#endif
#endif

#ifdef TELLS_FULL_GAME_ONE_LANGUAGE
INSTANTIATE_TEST_SUITE_P(OneLanguage, FullGameScriptTest, ::testing::Values("EN_US"));
#else
INSTANTIATE_TEST_SUITE_P(EveryLanguage, FullGameScriptTest,
                         ::testing::Values("EN_US", "FR", "DE", "ES", "PT_BR"));
#endif

}  // namespace
}  // namespace tells
