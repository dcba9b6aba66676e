#include "core/GameManager.h"

#include <gtest/gtest.h>

#include <map>

#include "persistence/Stats.h"
#include "support/TestContext.h"

namespace tells {
namespace {

class OutPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* n : {"A", "B", "C", "D"}) gm.NewPlayer(n, 0);
    }
    PlayerRef P(int i) { return gm.players[static_cast<std::size_t>(i)]; }
    std::string Bag() {
        std::string s;
        for (auto& p : gm.outPlayerBag) s += p->name;
        return s;
    }
    /// Pretends a round has been finished in this run (and `ever` in total).
    void Finished(int thisRun, int ever) {
        stats.sessionData.gamesFinished = thisRun;
        stats.data.gamesFinished = ever;
    }

    test::TestContext ctx;
    GameManager& gm = *GameManager::Instance();
    Stats& stats = *Stats::Instance();
    Random& random = ctx.GetRandom();
};

TEST_F(OutPlayerTest, FirstRoundOfARunSparesOnePlayer) {
    // Spare index 1 (B); fallback 0; bag draw 2 of [A, C, D] is D; no emptying (0.5).
    random.ScriptInts({1, 0, 2});
    random.ScriptValues({0.5f});
    gm.ChooseOutPlayer();
    EXPECT_EQ(gm.OutPlayer(), P(3));
    EXPECT_EQ(Bag(), "AC");
    EXPECT_EQ(gm.lastOutPlayer, P(3));
}

TEST_F(OutPlayerTest, TheSparedPlayerIsNeverChosenInTheFirstRound) {
    for (int i = 0; i < 200; ++i) {
        random.ScriptInts({2});  // spare C
        gm.ChooseOutPlayer();
        ASSERT_NE(gm.OutPlayer(), P(2));
    }
}

TEST_F(OutPlayerTest, ANeighbourOfTheLastOutPlayerTriggersExactlyOneRedraw) {
    Finished(1, 5);
    struct Case {
        int firstDraw;  // index into the bag A, C, D
        bool redraw;
    };
    for (const Case& c : {Case{0, true}, Case{1, true}, Case{2, false}}) {
        gm.outPlayerBag = {P(0), P(2), P(3)};
        gm.lastOutPlayer = P(1);
        const int before = random.DrawCount();
        // fallback, first draw, (second draw: index 0 of the bag = A, a neighbour again: kept)
        random.ScriptInts({0, c.firstDraw, 0});
        random.ScriptValues({0.9f});
        gm.ChooseOutPlayer();
        const int intDraws = random.DrawCount() - before - 1;
        EXPECT_EQ(intDraws, c.redraw ? 3 : 2) << "first draw " << c.firstDraw;
        EXPECT_EQ(gm.OutPlayer(), c.redraw ? P(0) : P(3));
        random.ClearScript();
    }
}

TEST_F(OutPlayerTest, NoRedrawWithoutAPreviousOutPlayer) {
    Finished(1, 5);
    gm.outPlayerBag = {P(0), P(2)};
    gm.lastOutPlayer = nullptr;
    random.ScriptInts({0, 0});
    random.ScriptValues({0.9f});
    gm.ChooseOutPlayer();
    EXPECT_EQ(random.DrawCount(), 3);
    EXPECT_EQ(gm.OutPlayer(), P(0));
}

TEST_F(OutPlayerTest, BagIsEmptiedOneTimeInTen) {
    Finished(1, 5);
    for (float draw : {0.05f, 0.0999f, 0.1f, 0.5f}) {
        gm.outPlayerBag = {P(0), P(2)};
        gm.lastOutPlayer = nullptr;
        random.ScriptInts({0, 0});
        random.ScriptValues({draw});
        gm.ChooseOutPlayer();
        EXPECT_EQ(gm.outPlayerBag.empty(), draw < 0.1f) << draw;
    }
}

TEST_F(OutPlayerTest, EmptyBagFallsBackToAnyPlayer) {
    Finished(1, 5);
    gm.outPlayerBag.clear();
    random.ScriptInts({2});
    gm.ChooseOutPlayer();
    EXPECT_EQ(gm.OutPlayer(), P(2));
    EXPECT_EQ(random.DrawCount(), 1);
}

TEST_F(OutPlayerTest, SecondRoundEverNeverRepeatsTheFirstOutPlayer) {
    Finished(1, 1);
    for (int i = 0; i < 100; ++i) {
        gm.outPlayerBag.clear();  // even with the bag emptied
        gm.lastOutPlayer = P(1);
        gm.ChooseOutPlayer();
        ASSERT_NE(gm.OutPlayer(), P(1));
    }
    // k below the choice's index takes k, at or beyond takes k + 1.
    gm.outPlayerBag.clear();
    gm.lastOutPlayer = P(1);
    random.ScriptInts({1, 1});
    gm.ChooseOutPlayer();
    EXPECT_EQ(gm.OutPlayer(), P(2));
}

TEST_F(OutPlayerTest, OnlyOnePlayerIsOutAndTheChoiceIsLogged) {
    Finished(1, 5);
    P(0)->isOut = true;
    LogCapture log;
    random.ScriptInts({3});
    gm.outPlayerBag.clear();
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

TEST_F(OutPlayerTest, WithinTheFirstGameEveryoneButTheSparedIsOutOnceBeforeRepeats) {
    // Over a run's first game (bag not emptied by the 10 % draw), no one repeats.
    int games = 0;
    for (int trial = 0; trial < 50; ++trial) {
        Finished(0, 10);
        gm.NewGame();
        std::map<Player*, int> times;
        gm.ChooseOutPlayer();
        ++times[gm.OutPlayer().get()];
        Finished(1, 11);
        bool emptied = gm.outPlayerBag.size() < 2;
        while (!gm.outPlayerBag.empty()) {
            const std::size_t before = gm.outPlayerBag.size();
            gm.ChooseOutPlayer();
            ++times[gm.OutPlayer().get()];
            if (gm.outPlayerBag.size() + 1 < before) emptied = true;
        }
        if (emptied) continue;
        ++games;
        for (auto& [p, n] : times) EXPECT_EQ(n, 1) << p->name;
        EXPECT_EQ(times.size(), 3u);
    }
    EXPECT_GT(games, 10);
}

}  // namespace
}  // namespace tells
