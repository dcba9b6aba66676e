/*
 * Checks the turn queue that GameManager builds from the roster, and the two ways to walk it:
 * popping, which uses players up, and stepping, which moves a cursor over a queue that stays
 * whole. Both set the active player and leave that player in place when there is nobody further.
 * The picked flags and the question index, which also steer turns, are checked at their ends and
 * beyond.
 */
#include "core/GameManager.h"

#include <gtest/gtest.h>

#include <set>

#include "support/TestContext.h"

namespace tells {
namespace {

class QueueTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One-letter names let a whole queue be compared as a single string.
        for (const char* n : {"A", "B", "C"}) gm.NewPlayer(n, 0);
    }
    std::string Names(const std::vector<PlayerRef>& list) {
        std::string s;
        for (auto& p : list) s += p->name;
        return s;
    }
    test::TestContext ctx;
    GameManager& gm = *GameManager::Instance();
};

TEST_F(QueueTest, UnshiftedQueueRepeatsTheRoster) {
    // Set beforehand to show that building a queue clears the active player and puts the cursor at
    // -1, before the first entry.
    gm.activePlayer = gm.players[0];
    gm.InitializePlayerQueue(false, 2);
    EXPECT_EQ(Names(gm.PlayerQueue()), "ABCABC");
    EXPECT_EQ(gm.activePlayer, nullptr);
    EXPECT_EQ(gm.currentQueuePlayer, -1);
    gm.InitializePlayerQueue(false, 0);
    EXPECT_TRUE(gm.PlayerQueue().empty());
}

TEST_F(QueueTest, ShiftedQueueMayStartWithAnyPlayer) {
    // The shift is drawn from 0 to the queue's length: each draw gives its own rotation.
    struct Case {
        int shift;
        const char* queue;
    };
    // The shift turns the queue to the right: with 1 the last player, C, moves to the front, and
    // with 2 both B and C do.
    for (const Case& c : {Case{0, "ABC"}, Case{1, "CAB"}, Case{2, "BCA"}}) {
        ctx.GetRandom().ScriptInts({c.shift});
        gm.InitializePlayerQueue(true, 1);
        EXPECT_EQ(Names(gm.PlayerQueue()), c.queue) << c.shift;
    }
    std::set<std::string> seen;
    for (int i = 0; i < 300; ++i) {
        gm.InitializePlayerQueue(true, 1);
        seen.insert(Names(gm.PlayerQueue()));
    }
    // Equality with the full set shows both that each rotation turns up and that no other order
    // does.
    EXPECT_EQ(seen, (std::set<std::string>{"ABC", "BCA", "CAB"}));
}

TEST_F(QueueTest, PopWalksTheQueueAndKeepsTheLastActivePlayerWhenEmpty) {
    gm.InitializePlayerQueue(false, 1);
    std::string order;
    while (gm.PopNewActivePlayer()) order += gm.ActivePlayerName();
    EXPECT_EQ(order, "ABC");
    EXPECT_FALSE(gm.PopNewActivePlayer());
    EXPECT_EQ(gm.ActivePlayerName(), "C");
}

TEST_F(QueueTest, StepMovesACursorWithoutRemovingAnyone) {
    EXPECT_FALSE(gm.StepNewActivePlayer(1)) << "no queue yet";
    gm.InitializePlayerQueue(false, 1);
    // From -1, a step of 1 lands on index 0 (A) and a step of 2 on index 2 (C). One more reaches
    // 3, past the end, and fails; stepping back by 1 returns to 2, so C again.
    EXPECT_TRUE(gm.StepNewActivePlayer(1));
    EXPECT_EQ(gm.ActivePlayerName(), "A");
    EXPECT_TRUE(gm.StepNewActivePlayer(2));
    EXPECT_EQ(gm.ActivePlayerName(), "C");
    EXPECT_FALSE(gm.StepNewActivePlayer(1));
    EXPECT_EQ(gm.currentQueuePlayer, 3) << "the moved cursor is kept";
    EXPECT_EQ(gm.ActivePlayerName(), "C");
    EXPECT_TRUE(gm.StepNewActivePlayer(-1));
    EXPECT_EQ(gm.ActivePlayerName(), "C");
    EXPECT_EQ(gm.PlayerQueue().size(), 3u);
}

TEST_F(QueueTest, PickedFlags) {
    EXPECT_FALSE(gm.AllPlayersPicked());
    for (auto& p : gm.players) p->hasBeenPicked = true;
    EXPECT_TRUE(gm.AllPlayersPicked());
    gm.ClearPlayerPickedState();
    EXPECT_FALSE(gm.players[2]->hasBeenPicked);
    gm.ResetPlayerList();
    EXPECT_TRUE(gm.AllPlayersPicked()) << "an empty roster counts as all picked";
}

TEST_F(QueueTest, LastQuestionStaysTrueBeyondTheEnd) {
    gm.questions = {Question{}, Question{}, Question{}};
    gm.currentQuestionIndex = 1;
    EXPECT_FALSE(gm.LastQuestion());
    gm.currentQuestionIndex = 2;
    EXPECT_TRUE(gm.LastQuestion());
    gm.currentQuestionIndex = 5;
    EXPECT_TRUE(gm.LastQuestion());
    // An index past the end yields an empty question and a single warning, so callers must expect
    // a question without a from player.
    LogCapture log;
    EXPECT_EQ(gm.CurrentQuestion().from, nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

}  // namespace
}  // namespace tells
