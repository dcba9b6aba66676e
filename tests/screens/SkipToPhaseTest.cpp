/*
 * Jumps a session straight to a game phase and checks that the first screen of that phase opens
 * with the state it needs behind it: players, a round, questions and, for the score, votes. The
 * fixture fills the shared session, question registry and screen objects, and its templates carry
 * names, so a test can jump and then read which screen is active from the element's name. The last
 * two tests do without the fixture and look at the session start instead, where a made-up round
 * appears only if a screen was already live. In each setup the fields must be filled before the
 * first frame is stepped, because that frame starts the session.
 */
#include "core/GameManager.h"

#include <gtest/gtest.h>

#include <string>

#include "content/CategoryConfig.h"
#include "content/QuestionMaster.h"
#include "core/ScreenObjects.h"
#include "engine/Element.h"
#include "engine/Log.h"
#include "screens/ScreenTestKit.h"
#include "support/TestContext.h"

namespace tells {
namespace {

// A session over the small two-category fixture, with a probe screen registered for every
// phase's first screen.
class SkipToPhaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        ctx.Context().MutableConfig().assetDir = test::FixturePath("rounds");
        registry.categoryList = CategoryList::Load(ctx.Context().AssetDir());
        session.randomizeMode = false;
        session.minGuessOptionCount = 3;
        session.maxGuessOptionCount = 4;
        objects.shopScreen = test::ScreenTemplate("Shop");
        objects.questionIntroScreen = test::ScreenTemplate("QuestionIntro");
        objects.voteStartScreen = test::ScreenTemplate("VoteStart");
        objects.guessScreen = test::ScreenTemplate("Guess");
        objects.roundEndScreen = test::ScreenTemplate("Score");
        // This frame starts the session, so the content, options and templates above have to be in
        // place by now. The assertion that follows stops a test early if no category became
        // current.
        ctx.StepFrames(1);
        ASSERT_TRUE(registry.currentCategory);
    }
    // Steps a second first, so that a pending screen change can finish. With no active screen it
    // gives "none", which makes a failed jump a readable mismatch and not a null dereference.
    std::string Opened() {
        ctx.StepSeconds(1);
        const Screen* screen = session.ActiveScreen();
        return screen ? screen->GetElement().Name() : "none";
    }

    // Members are initialised in declaration order, so the context is built before the three
    // Instance() calls below run.
    test::TestContext ctx;
    GameManager& session = *GameManager::Instance();
    QuestionMaster& registry = *QuestionMaster::Instance();
    ScreenObjects& objects = *ScreenObjects::Instance();
};

TEST_F(SkipToPhaseTest, EveryPhaseOpensItsFirstScreenWithMadeUpPlayers) {
    using Phase = GameManager::GamePhase;
    struct Case {
        Phase phase;
        const char* screen;
    };
    for (const Case& c : {Case{Phase::Shop, "Shop"}, Case{Phase::Questions, "QuestionIntro"},
                          Case{Phase::Vote, "VoteStart"}, Case{Phase::Guess, "Guess"},
                          Case{Phase::Score, "Score"}}) {
        SCOPED_TRACE(c.screen);
        // Emptying the roster on each pass makes the jump supply its own players again. Without
        // it, the players made up for the first phase would satisfy the checks for the later ones.
        session.ResetPlayerList();
        session.SkipToPhase(c.phase);
        EXPECT_EQ(Opened(), c.screen);
        ASSERT_EQ(session.PlayerCount(), 3);
        EXPECT_EQ(session.players[0]->name, "Player1");
        EXPECT_EQ(session.players[2]->name, "Player3");
    }
}

TEST_F(SkipToPhaseTest, TheVoteHasARoundAndQuestionTurnsBehindIt) {
    session.SkipToPhase(GameManager::GamePhase::Vote);
    EXPECT_EQ(Opened(), "VoteStart");
    // The jump skips the earlier phases, so the out player and the questions have to be made up.
    // The votes must stay empty, because voting is only about to begin.
    EXPECT_NE(session.OutPlayer(), nullptr);
    EXPECT_FALSE(session.questions.empty());
    EXPECT_TRUE(session.votes.empty());
}

TEST_F(SkipToPhaseTest, TheScoreHasOneVoteFromEachPlayerForSomebodyElse) {
    for (const char* name : {"Ann", "Ben", "Cy", "Dee"}) session.NewPlayer(name, 0);
    // The seeds vary the random choices, giving a vote for oneself or a missing target thirty
    // chances to show. The votes must also be replaced on each pass: if they were added to, the
    // second pass would hold 8 and not 4.
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        ctx.GetRandom().Seed(seed);
        // Stands for a guess left over from an earlier round; the jump has to bring it back to 0.
        session.guessedWord = 7;
        session.SkipToPhase(GameManager::GamePhase::Score);
        ASSERT_EQ(session.PlayerCount(), 4) << "a roster of four is kept";
        ASSERT_EQ(session.votes.size(), 4u);
        for (std::size_t i = 0; i < session.votes.size(); ++i) {
            EXPECT_EQ(session.votes[i].from, session.players[i]);
            EXPECT_NE(session.votes[i].to, session.votes[i].from) << "seed " << seed;
            EXPECT_NE(session.votes[i].to, nullptr);
        }
        EXPECT_EQ(session.guessedWord, 0);
    }
    EXPECT_EQ(Opened(), "Score");
}

// A screen already live when the session starts is being tried out on its own: it gets the
// test players and a made-up round.
TEST(TestStartTest, AScreenTriedOutOnItsOwnGetsATestRound) {
    test::TestContext ctx;
    ctx.Context().MutableConfig().assetDir = test::FixturePath("rounds");
    QuestionMaster& registry = *QuestionMaster::Instance();
    registry.categoryList = CategoryList::Load(ctx.Context().AssetDir());
    GameManager& session = *GameManager::Instance();
    session.testPlayers = {"Ann", "Ben", "Cy", "Dee"};
    session.minGuessOptionCount = 3;
    session.maxGuessOptionCount = 4;
    // These two switches shape the made-up round: the active player is then expected to be the out
    // player, and the guessed word to equal the current word.
    session.outPlayerActive = true;
    session.guessCorrect = true;
    // Put under the UI root directly and not through OpenScreen, so the session finds a live
    // screen that it did not open when it starts in the next frame.
    test::ScreenTemplate("Tried")->Instantiate(ctx.Ui().Root());
    LogCapture log;
    ctx.StepFrames(2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Category Food not found"))
        << "this content has no \"Food\": the round is made up on the current category";

    ASSERT_EQ(session.PlayerCount(), 4);
    ASSERT_NE(session.ActiveScreen(), nullptr);
    EXPECT_EQ(session.ActiveScreen()->GetElement().Name(), "Tried");
    ASSERT_NE(session.OutPlayer(), nullptr);
    EXPECT_EQ(session.activePlayer, session.OutPlayer());
    EXPECT_EQ(session.guessedWord, session.currentWord);
    EXPECT_TRUE(session.doubleQuestionRound);
    EXPECT_FALSE(session.questions.empty());
    for (const PlayerRef& p : session.players) {
        // Scores may be any value from 0 to 99, so only the range is checked.
        EXPECT_GE(p->score, 0);
        EXPECT_LT(p->score, 100);
    }
}

// A screen the session opened itself before its first frame is not a screen being tried out.
TEST(TestStartTest, AScreenTheSessionOpenedItselfIsLeftAlone) {
    test::TestContext ctx;
    GameManager& session = *GameManager::Instance();
    session.testPlayers = {"Ann", "Ben", "Cy"};
    // One player with a score of 4 against three test players: if the test start took over, the
    // count or the score would give it away.
    session.NewPlayer("Zoë", 4);
    session.OpenScreen(test::ScreenTemplate("Registration"), true);
    ctx.StepFrames(2);
    ASSERT_EQ(session.PlayerCount(), 1);
    EXPECT_EQ(session.players[0]->score, 4);
    EXPECT_EQ(session.ActiveScreen()->GetElement().Name(), "Registration");
}

}  // namespace
}  // namespace tells
