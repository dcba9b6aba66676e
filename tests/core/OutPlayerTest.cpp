#include "core/GameManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "persistence/Stats.h"
#include "support/TestContext.h"

namespace tells {
namespace {

class OutPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* n : {"A", "B", "C", "D"}) gm.NewPlayer(n, 0);
        // Not the second round ever, unless a test says so.
        stats.data.gamesFinished = 5;
    }
    PlayerRef P(int i) { return gm.players[static_cast<std::size_t>(i)]; }
    std::string Bag() {
        std::string s;
        for (auto& p : gm.outPlayerBag) s += p->name;
        return s;
    }
    void TimesOut(std::initializer_list<int> counts) {
        int i = 0;
        for (int c : counts) gm.outTurns[P(i++)->name] = c;
    }

    test::TestContext ctx;
    GameManager& gm = *GameManager::Instance();
    Stats& stats = *Stats::Instance();
    Random& random = ctx.GetRandom();
};

TEST_F(OutPlayerTest, AGameStartsWithAFreshBagThatSparesOneRandomPlayer) {
    // Spare index 1 of everyone (B); draw 2 of [A, C, D] is D; no emptying (0.5).
    random.ScriptInts({1, 2});
    random.ScriptValues({0.5f});
    gm.ChooseOutPlayer();
    EXPECT_EQ(gm.OutPlayer(), P(3));
    EXPECT_EQ(Bag(), "AC");
    EXPECT_EQ(gm.lastOutPlayer, P(3));
    EXPECT_EQ(gm.outTurns["D"], 1);
}

TEST_F(OutPlayerTest, TheSparedPlayerIsNeverChosenFromAFreshBag) {
    for (int i = 0; i < 200; ++i) {
        gm.NewGame();
        gm.outTurns.clear();     // nobody has been out yet: the spared player is drawn
        random.ScriptInts({2});  // spare C
        gm.ChooseOutPlayer();
        ASSERT_NE(gm.OutPlayer(), P(2));
    }
}

TEST_F(OutPlayerTest, ARefillSparesAPlayerOutMostOftenTheLastOutPlayerFirst) {
    struct Case {
        const char* what;
        std::initializer_list<int> timesOut;
        int last;
        int spareDraw;  // index among the most often out, when the last out player is not one
        const char* bag;
    };
    const Case cases[] = {
        {"the last out player is among the most out", {1, 1, 1, 0}, 2, -1, "ABD"},
        {"the last out player is behind the others", {1, 1, 1, 0}, 3, 1, "ACD"},
        {"a single most-out player", {2, 1, 1, 1}, 1, -1, "BCD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        random.ClearScript();
        TimesOut(c.timesOut);
        gm.outPlayerBag.clear();
        gm.lastOutPlayer = P(c.last);
        const int before = random.DrawCount();
        if (c.spareDraw >= 0) random.ScriptInts({c.spareDraw});
        gm.RefillOutPlayerBag();
        EXPECT_EQ(Bag(), c.bag);
        EXPECT_EQ(random.DrawCount() - before, c.spareDraw >= 0 ? 1 : 0);
    }
}

TEST_F(OutPlayerTest, TheLastOutPlayerIsPassedOverEvenWhenAFreshBagHoldsThem) {
    // D was out last but is behind the others, so the fresh bag keeps D and spares A.
    TimesOut({1, 1, 1, 0});
    gm.lastOutPlayer = P(3);
    // Spare 0 of [A, B, C]; then the draw is among [B, C] only: index 0 is B.
    random.ScriptInts({0, 0});
    random.ScriptValues({0.5f});
    gm.ChooseOutPlayer();
    EXPECT_EQ(gm.OutPlayer(), P(1));
    EXPECT_EQ(Bag(), "CD") << "D stays in the bag for a later round";
    for (int i = 0; i < 100; ++i) {
        gm.outPlayerBag = {P(1), P(3)};
        gm.lastOutPlayer = P(3);
        gm.ChooseOutPlayer();
        ASSERT_EQ(gm.OutPlayer(), P(1));
    }
}

TEST_F(OutPlayerTest, ANeighbourOfTheLastOutPlayerTriggersExactlyOneRedraw) {
    struct Case {
        int firstDraw;  // index into the bag A, C, D
        bool redraw;
    };
    for (const Case& c : {Case{0, true}, Case{1, true}, Case{2, false}}) {
        gm.outPlayerBag = {P(0), P(2), P(3)};
        gm.lastOutPlayer = P(1);
        const int before = random.DrawCount();
        // First draw, then (second draw: index 0 of the bag = A, a neighbour again: kept).
        random.ScriptInts({c.firstDraw, 0});
        random.ScriptValues({0.9f});
        gm.ChooseOutPlayer();
        const int intDraws = random.DrawCount() - before - 1;
        EXPECT_EQ(intDraws, c.redraw ? 2 : 1) << "first draw " << c.firstDraw;
        EXPECT_EQ(gm.OutPlayer(), c.redraw ? P(0) : P(3));
        random.ClearScript();
    }
}

TEST_F(OutPlayerTest, NoRedrawWithoutAPreviousOutPlayer) {
    gm.outPlayerBag = {P(0), P(2)};
    gm.lastOutPlayer = nullptr;
    random.ScriptInts({0});
    random.ScriptValues({0.9f});
    gm.ChooseOutPlayer();
    EXPECT_EQ(random.DrawCount(), 2);
    EXPECT_EQ(gm.OutPlayer(), P(0));
}

TEST_F(OutPlayerTest, BagIsEmptiedOneTimeInTenAndRefilledNextRound) {
    for (float draw : {0.05f, 0.0999f, 0.1f, 0.5f}) {
        gm.outPlayerBag = {P(0), P(2)};
        gm.lastOutPlayer = nullptr;
        random.ScriptInts({0});
        random.ScriptValues({draw});
        gm.ChooseOutPlayer();
        EXPECT_EQ(gm.outPlayerBag.empty(), draw < 0.1f) << draw;
    }
    // An emptied bag is filled again when the next round chooses.
    gm.outPlayerBag.clear();
    gm.ChooseOutPlayer();
    EXPECT_EQ(gm.outPlayerBag.size(), 2u) << "four players, one spared, one chosen";
}

TEST_F(OutPlayerTest, PlayersWhoLeftTheRosterLeaveTheBag) {
    const PlayerRef gone = std::make_shared<Player>("Gone", 0);
    gm.outPlayerBag = {gone, P(1)};
    random.ScriptInts({0});
    random.ScriptValues({0.9f});
    gm.ChooseOutPlayer();
    EXPECT_EQ(gm.OutPlayer(), P(1));
    EXPECT_FALSE(gone->isOut);
}

TEST_F(OutPlayerTest, SecondRoundEverNeverRepeatsTheFirstOutPlayer) {
    // Two players: the bag can hold nobody but last round's out player.
    gm.ResetPlayerList();
    gm.NewPlayer("A", 0);
    gm.NewPlayer("B", 0);
    stats.data.gamesFinished = 1;
    gm.outPlayerBag = {P(1)};
    gm.lastOutPlayer = P(1);
    random.ScriptValues({0.9f});
    gm.ChooseOutPlayer();
    EXPECT_EQ(gm.OutPlayer(), P(0));
}

TEST_F(OutPlayerTest, OnlyOnePlayerIsOutAndTheChoiceIsLogged) {
    P(0)->isOut = true;
    LogCapture log;
    gm.outPlayerBag = {P(3)};
    gm.ChooseOutPlayer();
    int out = 0;
    for (auto& p : gm.players) out += p->isOut;
    EXPECT_EQ(out, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "D is out"));
}

TEST_F(OutPlayerTest, EmptyRosterIsRefusedWithoutACrash) {
    gm.ResetPlayerList();
    LogCapture log;
    gm.ChooseOutPlayer();
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(OutPlayerTest, EveryGameOfARunKeepsTheTurnsEvenAndNeverRepeatsAPlayer) {
    // Short games, each with its roster built afresh as the registration does: the bag is
    // filled in every game, and the turns stay even over all of them.
    std::map<std::string, int> times;
    for (int game = 1; game <= 12; ++game) {
        SCOPED_TRACE(game);
        gm.ResetPlayerList();
        for (const char* n : {"A", "B", "C", "D"}) gm.NewPlayer(n, 0);
        gm.NewGame();
        PlayerRef previous;
        for (int round = 0; round < 7; ++round) {
            stats.data.gamesFinished = 10 + round;
            gm.ChooseOutPlayer();
            const PlayerRef out = gm.OutPlayer();
            ASSERT_NE(out, nullptr);
            EXPECT_NE(out, previous) << "round " << round;
            previous = out;
            ++times[out->name];
        }
    }
    ASSERT_EQ(times.size(), 4u);
    const auto [least, most] = std::minmax_element(
        times.begin(), times.end(), [](auto& a, auto& b) { return a.second < b.second; });
    EXPECT_LE(most->second - least->second, 2) << "84 rounds, 21 each";
}

}  // namespace
}  // namespace tells
