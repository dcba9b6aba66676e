/*
 * Checks how GameManager turns votes into a round's result and a game's end: who is voted out,
 * what each player scores, when play stops and who wins. The fixture fills the shared instance
 * with four players at score 0 and fixed point values, then opens a vote. Tests cast votes, set
 * the two words, ask for the scores and compare them in roster order.
 */
#include "core/GameManager.h"

#include <gtest/gtest.h>

#include "support/TestContext.h"

namespace tells {
namespace {

class VotesTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* n : {"A", "B", "C", "D"}) gm.NewPlayer(n, 0);
        gm.pointsForIndividualVote = 1;
        gm.pointsForGroupVote = 2;
        gm.pointsForDodge = 3;
        gm.pointsForGuess = 5;
        gm.InitializeVote();
    }
    PlayerRef P(int i) { return gm.players[static_cast<std::size_t>(i)]; }
    // Records a vote in both places. The count made by SubmitVote is enough for
    // GetMostVotedPlayer, as the tie test below shows, while votedFor keeps who chose whom.
    void Vote(int from, int to) {
        gm.SubmitVote(P(from), P(to));
        P(from)->votedFor = P(to);
    }
    std::vector<int> RoundPoints() {
        std::vector<int> out;
        for (auto& p : gm.players) out.push_back(p->scoreThisRound);
        return out;
    }

    test::TestContext ctx;
    // Bound after ctx, since members are initialized in the order they are declared.
    GameManager& gm = *GameManager::Instance();
};

TEST_F(VotesTest, MostVotedPlayerAndTies) {
    gm.players.pop_back();  // A, B, C
    Vote(0, 2);
    Vote(1, 2);
    Vote(2, 0);
    EXPECT_EQ(gm.GetMostVotedPlayer(), P(2));
    gm.InitializeVote();
    Vote(0, 1);
    Vote(1, 0);
    // The votes now stand at one each for A, B and C, so nobody leads.
    Vote(2, 2);
    EXPECT_EQ(gm.GetMostVotedPlayer(), nullptr) << "three-way tie";
    gm.InitializeVote();
    EXPECT_EQ(gm.GetMostVotedPlayer(), nullptr) << "no votes";
}

TEST_F(VotesTest, TieIsBrokenOnlyByAStrictlyHigherCountLaterInTheRoster) {
    struct Case {
        std::vector<int> counts;
        int expected;  // -1 for none
    };
    // In {2, 2, 3, 0} C's 3 ends the tie of A and B. In {1, 3, 3, 0} B and C stay level at 3, and
    // D's 0 after them must not settle it.
    for (const Case& c : {Case{{2, 2, 3, 0}, 2}, Case{{3, 2, 2, 0}, 0}, Case{{1, 3, 3, 0}, -1},
                          Case{{0, 0, 0, 1}, 3}}) {
        gm.InitializeVote();
        for (int p = 0; p < 4; ++p) {
            // All votes come from A, so repeated votes by one player add up here.
            for (int k = 0; k < c.counts[p]; ++k) gm.SubmitVote(P(0), P(p));
        }
        EXPECT_EQ(gm.GetMostVotedPlayer(), c.expected < 0 ? nullptr : P(c.expected));
    }
}

TEST_F(VotesTest, CaughtOutPlayerScoresTheGroupAndTheRightVoters) {
    P(3)->isOut = true;
    Vote(0, 3);
    Vote(1, 3);
    Vote(2, 0);
    Vote(3, 2);
    gm.currentWord = 4;
    gm.guessedWord = 4;
    gm.CalculatePlayerScores();
    // D has two votes of four and is caught. A and B get 2 for the group and 1 for naming D, C
    // voted for A and gets only the 2, and D guessed word 4 and gets 5.
    EXPECT_EQ(RoundPoints(), (std::vector<int>{2 + 1, 2 + 1, 2, 5}));
    EXPECT_FALSE(gm.OutPlayerWon());
}

TEST_F(VotesTest, TiedVoteCountsAsDodged) {
    P(3)->isOut = true;
    Vote(0, 3);
    Vote(1, 2);
    Vote(2, 1);
    Vote(3, 0);
    gm.currentWord = 4;
    gm.guessedWord = 1;
    gm.CalculatePlayerScores();
    // Each player has one vote, so nobody is caught and the group gets nothing. A still earns 1
    // for naming D, and D earns 3 for the dodge but nothing for the wrong guess.
    EXPECT_EQ(RoundPoints(), (std::vector<int>{1, 0, 0, 3}));
    EXPECT_TRUE(gm.OutPlayerWon());
}

TEST_F(VotesTest, ScoringTwiceAddsTwiceAndResetClearsEverything) {
    P(0)->isOut = true;
    Vote(1, 2);
    gm.currentWord = 0;
    gm.guessedWord = 1;
    gm.CalculatePlayerScores();
    gm.CalculatePlayerScores();
    // The only vote falls on C, so A dodges for 3 points in each of the two calls.
    EXPECT_EQ(P(0)->score, 2 * 3);
    EXPECT_TRUE(gm.PlayerHasScored());
    gm.roundsPlayed = 4;
    gm.ResetPlayerScores();
    for (auto& p : gm.players) {
        EXPECT_EQ(p->score, 0);
        EXPECT_EQ(p->scoreThisRound, 0);
    }
    EXPECT_EQ(gm.roundsPlayed, 0);
    EXPECT_FALSE(gm.PlayerHasScored());
}

TEST_F(VotesTest, GameOverByScoreLimitIgnoresTheRoundLimit) {
    struct Case {
        int scoreLimit, roundLimit, roundsPlayed, best;
        bool over;
    };
    // A score limit above 0 rules alone: 8 of 10 plays on even with 3 of 3 rounds played, and
    // reaching 10 exactly ends it. At 0 the round limit decides, and with both at 0 even 99 rounds
    // end nothing.
    for (const Case& c :
         {Case{10, 3, 3, 8, false}, Case{10, 3, 1, 10, true}, Case{0, 3, 3, 0, true},
          Case{0, 3, 2, 50, false}, Case{0, 0, 99, 99, false}}) {
        gm.scoreLimit = c.scoreLimit;
        gm.roundLimit = c.roundLimit;
        gm.roundsPlayed = c.roundsPlayed;
        P(1)->score = c.best;
        EXPECT_EQ(gm.GameOver(), c.over)
            << c.scoreLimit << "/" << c.roundLimit << "/" << c.roundsPlayed;
    }
}

TEST_F(VotesTest, WinnersAreEveryPlayerWithTheTopScore) {
    gm.players.pop_back();
    P(0)->score = 5;
    P(1)->score = 7;
    P(2)->score = 7;
    EXPECT_EQ(gm.WinningPlayers(), (std::vector<PlayerRef>{P(1), P(2)}));
    for (auto& p : gm.players) p->score = 0;
    // With all scores at 0 everyone shares the top score, and the result keeps the roster's order.
    EXPECT_EQ(gm.WinningPlayers(), gm.players);
}

}  // namespace
}  // namespace tells
