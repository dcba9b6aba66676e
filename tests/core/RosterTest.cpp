/*
 * Checks how GameManager keeps its roster and what it derives from it: names and indexes, the
 * number of guess options, the default for a double round and random picks. Players are shared
 * objects, so one can outlive the roster that held it, and resetting the list drops the references
 * without touching scores. NewGame clears the bag and the last out player but keeps the roster,
 * the scores, the rounds played, the mode and the out mark.
 */
#include "core/GameManager.h"

#include <gtest/gtest.h>

#include <map>

#include "support/TestContext.h"

namespace tells {
namespace {

class RosterTest : public ::testing::Test {
protected:
    test::TestContext ctx;
    GameManager& gm = *GameManager::Instance();

    void AddPlayers(std::initializer_list<const char*> names) {
        for (const char* n : names) gm.NewPlayer(n, 0);
    }
};

TEST_F(RosterTest, NamesAreEmptyNotNoneBeforeAnyTurn) {
    AddPlayers({"Ann", "Ben"});
    EXPECT_EQ(gm.ActivePlayerName(), "");
    EXPECT_EQ(gm.TargetPlayerName(), "");
    EXPECT_EQ(gm.ActivePlayerIndex(), -1);
    gm.activePlayer = gm.players[1];
    EXPECT_EQ(gm.ActivePlayerName(), "Ben");
    EXPECT_EQ(gm.ActivePlayerIndex(), 1);
}

TEST_F(RosterTest, OutPlayerIsTheFirstMarkedAndSurvivesNewGame) {
    AddPlayers({"Ann", "Ben", "Cy"});
    EXPECT_EQ(gm.OutPlayer(), nullptr);
    // The out mark on the player and lastOutPlayer are separate state: NewGame leaves the first
    // and clears the second.
    gm.players[2]->isOut = true;
    gm.lastOutPlayer = gm.players[2];
    gm.outPlayerBag = {gm.players[0]};
    int newGames = 0;
    // Runs inside NewGame, while the bag still holds Ann. The counter matters because the check in
    // this handler would pass unnoticed if the event were never raised.
    auto sub = gm.OnNewGame.Subscribe([&] {
        ++newGames;
        EXPECT_EQ(gm.outPlayerBag.size(), 1u) << "raised before the bag is emptied";
    });
    gm.NewGame();
    EXPECT_EQ(newGames, 1);
    EXPECT_EQ(gm.OutPlayer(), gm.players[2]);
    EXPECT_TRUE(gm.outPlayerBag.empty());
    EXPECT_EQ(gm.lastOutPlayer, nullptr);
}

TEST_F(RosterTest, NewGameKeepsScoresRoundsAndMode) {
    gm.NewPlayer("Ann", 7);
    gm.roundsPlayed = 3;
    gm.mode = GameManager::GameMode::OneIn;
    gm.NewGame();
    EXPECT_EQ(gm.players[0]->score, 7);
    EXPECT_EQ(gm.roundsPlayed, 3);
    EXPECT_EQ(gm.mode, GameManager::GameMode::OneIn);
}

TEST_F(RosterTest, ResetPlayerListLeavesThePlayersThemselves) {
    gm.NewPlayer("Ann", 4);
    PlayerRef ann = gm.players[0];
    // Taken before the reset, so its size of 1 afterwards shows that it does not follow the
    // roster.
    auto copy = gm.Players();
    gm.ResetPlayerList();
    EXPECT_EQ(gm.PlayerCount(), 0);
    EXPECT_EQ(ann->score, 4);
    EXPECT_EQ(copy.size(), 1u) << "Players() is a copy";
    EXPECT_EQ(gm.GetPlayerIndex(ann), -1);
}

TEST_F(RosterTest, SetPlayerNamesRenamesThenAppends) {
    gm.NewPlayer("Ann", 5);
    gm.NewPlayer("Ben", 2);
    // Three names for two players: the first two are renamed in place and keep their scores, and
    // Zed is added as a new player with score 0.
    gm.SetPlayerNames({"Xia", "Yon", "Zed"});
    ASSERT_EQ(gm.PlayerCount(), 3);
    EXPECT_EQ(gm.players[0]->name, "Xia");
    EXPECT_EQ(gm.players[0]->score, 5);
    EXPECT_EQ(gm.players[1]->name, "Yon");
    EXPECT_EQ(gm.players[2]->name, "Zed");
    EXPECT_EQ(gm.players[2]->score, 0);
}

TEST_F(RosterTest, SetPlayerNamesWithTooFewNamesRenamesWhatItCanAndLogs) {
    AddPlayers({"Ann", "Ben"});
    LogCapture log;
    // One name for two players: Ann is renamed, Ben keeps his name, nobody is removed and one
    // error is logged.
    gm.SetPlayerNames({"Xia"});
    EXPECT_EQ(gm.players[0]->name, "Xia");
    EXPECT_EQ(gm.players[1]->name, "Ben");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(RosterTest, GuessOptionCountTable) {
    gm.minGuessOptionCount = 3;
    gm.maxGuessOptionCount = 5;
    struct Case {
        int players;
        bool ownWords;
        int expected;
    };
    // With own words the results fit the player count plus one, held between 3 and 5: 2 gives 3, 3
    // gives 4, and 6 would give 7 but is cut to 5. Without own words the players are the options,
    // so 2 players give 2, below the minimum, and 8 are cut to 5.
    for (const Case& c : {Case{2, true, 3}, Case{3, true, 4}, Case{6, true, 5}, Case{2, false, 2},
                          Case{8, false, 5}}) {
        EXPECT_EQ(gm.GuessOptionCountFor(c.players, c.ownWords), c.expected)
            << c.players << " players, own words " << c.ownWords;
    }
    // Three players would give 4, which is under the maximum of 5, yet the minimum of 6 is applied
    // last.
    gm.minGuessOptionCount = 6;  // crossed bounds: the lower bound wins
    EXPECT_EQ(gm.GuessOptionCountFor(3, true), 6);
}

TEST_F(RosterTest, DefaultDoubleRoundFollowsThePlayerCounts) {
    // A list of exact player counts, not a range: 3 and 4 match, and a fifth player ends the
    // match.
    gm.defaultDoubleRoundPlayerCount = {3, 4};
    AddPlayers({"A", "B", "C"});
    EXPECT_TRUE(gm.DefaultDoubleRound());
    AddPlayers({"D"});
    EXPECT_TRUE(gm.DefaultDoubleRound());
    AddPlayers({"E"});
    EXPECT_FALSE(gm.DefaultDoubleRound());
}

TEST_F(RosterTest, RandomPlayerIsUniformAndSkipsTheExcluded) {
    AddPlayers({"A", "B", "C", "D"});
    std::map<std::string, int> counts;
    for (int i = 0; i < 4000; ++i) ++counts[gm.GetRandomPlayer({})->name];
    ASSERT_EQ(counts.size(), 4u);
    // For 4000 even draws the standard deviation is about 27, so a margin of 150 leaves room for
    // chance but not for a clear bias.
    for (auto& [name, n] : counts) EXPECT_NEAR(n, 1000, 150) << name;

    for (int i = 0; i < 200; ++i) EXPECT_NE(gm.GetRandomPlayer({gm.players[1]}), gm.players[1]);
    // With the whole roster excluded the result is null, which callers have to handle.
    EXPECT_EQ(gm.GetRandomPlayer(gm.players), nullptr);
}

TEST_F(RosterTest, RandomPlayerWalksPastExcludedPlayers) {
    AddPlayers({"A", "B", "C", "D"});
    // Draw 1 counts among the players left, B, C and D, so it means C and not B, who has index 1
    // in the roster.
    ctx.GetRandom().ScriptInts({1});
    EXPECT_EQ(gm.GetRandomPlayer({gm.players[0]})->name, "C");
}

TEST_F(RosterTest, ExcludingNoneStillShrinksTheDraw) {
    // A none entry counts in the draw, so the last player can never come up.
    AddPlayers({"A", "B", "C"});
    // Three players less one entry leaves the draws 0 and 1, which are A and B.
    for (int i = 0; i < 300; ++i) EXPECT_NE(gm.GetRandomPlayer({nullptr})->name, "C");
}

TEST_F(RosterTest, VotedForNeverDanglesAfterTheRosterIsRebuilt) {
    AddPlayers({"A", "B"});
    // This reference keeps A alive after the reset. B is held by the roster alone, so the vote,
    // which does not own its target, must read as null once B is gone.
    PlayerRef a = gm.players[0];
    a->votedFor = gm.players[1];
    gm.ResetPlayerList();
    gm.NewPlayer("C", 0);
    EXPECT_EQ(a->votedFor.lock(), nullptr);
}

}  // namespace
}  // namespace tells
