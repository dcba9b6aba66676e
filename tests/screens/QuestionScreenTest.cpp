// The question turns as the players walk through them: who asks whom, the pass indicator, the
// back button, forward and back through fresh copies of the screen, and the way on to the
// discussion after the last turn.
#include "screens/QuestionScreen.h"

#include <gtest/gtest.h>

#include "core/ScreenObjects.h"
#include "screens/QuestionSetup.h"
#include "screens/QuestionTestKit.h"
#include "screens/ScreenTestKit.h"
#include "text/TextSetter.h"

namespace tells {
namespace {

// Walks the turns with real screens opened by the session. Each turn is a new copy of the screen,
// so the tests fetch the active screen again after each move.
class QuestionScreenTest : public ::testing::Test {
protected:
    QuestionScreenTest() {
        discussion = test::ScreenTemplate("Discussion");
        // The builder reads discussion when a copy is made, so the constructor sets that template
        // first.
        questionScreen = Template::Make("QuestionScreen", [this](Element& root) {
            QuestionScreen& screen = root.AddComponent<QuestionScreen>();
            screen.nextScreen = discussion;
            screen.backButton = root.CreateChild("BackButton").GetHandle();
            Element& indicator = root.CreateChild("RoundIndicator");
            screen.roundIndicator =
                indicator.AddComponent<test::FakeTransition>().GetHandle<Transition>();
            indicator.CreateChild("Text").AddComponent<TextSetter>();
        });
        // Registers the same template for the later turns, so that the copies reached by going
        // forward or back also carry the back button and the fake indicator wired above.
        ScreenObjects::Instance()->questionScreen = questionScreen;
    }

    /// Deals the turns the way the phase's first screen does, then opens the first turn.
    QuestionScreen& StartTurns(bool doubleRound) {
        // Must be set before the frame below, in which QuestionSetup starts and deals the turns:
        // four players get 4 turns in a single round and 8 in a double one.
        s.session.doubleQuestionRound = doubleRound;
        Element& intro = s.ctx.Ui().Root().CreateChild("QuestionIntro");
        intro.AddComponent<QuestionSetup>();
        s.ctx.StepFrames(1);
        EXPECT_EQ(s.session.currentQuestionIndex, 0);
        intro.Destroy();
        return s.Open<QuestionScreen>(questionScreen);
    }
    /// Lets the continue open the next screen.
    void Settle() { s.Step(0.1f); }

    std::string IndicatorKey(const QuestionScreen& screen) {
        return screen.roundIndicator->GetElement()
            .GetComponentInChildren<TextSetter>(true)
            ->stringKey;
    }

    test::QuestionSession s;
    TemplateRef discussion;
    TemplateRef questionScreen;
};

TEST_F(QuestionScreenTest, FourPlayersWalkFourTurnsAndGoOnToTheDiscussion) {
    // A pointer and not a reference, because it moves on to a new copy of the screen after each
    // turn.
    QuestionScreen* screen = &StartTurns(false);
    ASSERT_EQ(s.session.questions.size(), 4u);
    for (int turn = 0; turn < 4; ++turn) {
        ASSERT_NE(screen, nullptr) << "turn " << turn;
        const Question& question = s.session.questions[static_cast<std::size_t>(turn)];
        EXPECT_EQ(s.session.currentQuestionIndex, turn);
        EXPECT_EQ(s.session.activePlayer, question.from) << "turn " << turn;
        EXPECT_EQ(s.session.targetPlayer, question.to) << "turn " << turn;
        EXPECT_FALSE(screen->roundIndicator->GetElement().ActiveSelf()) << "one pass: no indicator";
        // The first turn has nothing to go back to, so its back button is hidden; turns 1 to 3
        // show it.
        EXPECT_EQ(screen->backButton->ActiveSelf(), turn > 0) << "turn " << turn;
        screen->Forward();
        Settle();
        screen = s.Active<QuestionScreen>();
    }
    // The discussion is open by now. It is no QuestionScreen, so the cast in Active gives null.
    EXPECT_EQ(screen, nullptr);
    ASSERT_NE(s.session.ActiveScreen(), nullptr);
    EXPECT_EQ(s.session.ActiveScreen()->GetElement().Name(), "Discussion");
    EXPECT_EQ(s.session.currentQuestionIndex, 3) << "the index stays on the last turn";
}

TEST_F(QuestionScreenTest, TheDoubleRoundNamesEachPass) {
    QuestionScreen* screen = &StartTurns(true);
    ASSERT_EQ(s.session.questions.size(), 8u);
    for (int turn = 0; turn < 8; ++turn) {
        ASSERT_NE(screen, nullptr) << "turn " << turn;
        EXPECT_TRUE(screen->roundIndicator->GetElement().ActiveSelf());
        // The eight turns are two passes of four: turns 0 to 3 show the first key, turns 4 to 7
        // the second.
        EXPECT_EQ(IndicatorKey(*screen), turn < 4 ? "FirstQuestionRound" : "SecondQuestionRound")
            << "turn " << turn;
        screen->Forward();
        Settle();
        screen = s.Active<QuestionScreen>();
    }
}

TEST_F(QuestionScreenTest, BackOnTheThirdTurnOpensTheSecondTurnAgain) {
    QuestionScreen* screen = &StartTurns(false);
    screen->Forward();
    Settle();
    // Asks the session for the screen, since the local pointer still means the copy of the first
    // turn.
    s.Active<QuestionScreen>()->Forward();
    Settle();
    ASSERT_EQ(s.session.currentQuestionIndex, 2);

    s.Active<QuestionScreen>()->Back();
    Settle();
    screen = s.Active<QuestionScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(s.session.currentQuestionIndex, 1);
    // The players are checked as well as the index: going back must set who asks and who answers
    // again from the earlier question.
    EXPECT_EQ(s.session.activePlayer, s.session.questions[1].from);
    EXPECT_EQ(s.session.targetPlayer, s.session.questions[1].to);
    EXPECT_TRUE(screen->backButton->ActiveSelf());
}

TEST_F(QuestionScreenTest, ADoubleTapMovesOneTurnOnly) {
    QuestionScreen& screen = StartTurns(false);
    screen.Forward();
    // No time passes between the three calls, so all of them reach the copy of the first turn.
    // That copy has already continued and must not act again.
    screen.Forward();
    screen.Back();
    Settle();
    EXPECT_EQ(s.session.currentQuestionIndex, 1);
    ASSERT_NE(s.Active<QuestionScreen>(), nullptr);
    EXPECT_EQ(s.session.activePlayer, s.session.questions[1].from);
}

TEST_F(QuestionScreenTest, BackOnTheFirstTurnStaysThere) {
    QuestionScreen& screen = StartTurns(false);
    screen.Back();
    Settle();
    EXPECT_EQ(s.session.currentQuestionIndex, 0);
    // A refused Back must not count as continuing, and no new copy is opened: the address of the
    // active screen is still the same.
    EXPECT_FALSE(screen.HasContinued());
    EXPECT_EQ(s.Active<QuestionScreen>(), &screen);
}

}  // namespace
}  // namespace tells
