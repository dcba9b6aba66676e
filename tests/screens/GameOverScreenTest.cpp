// The end-of-game screen as assembled: it names the winner, or the players who share the top,
// throws confetti, and leads back to the registration screen with the roster as it was.
#include "screens/GameOverScreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assembly/ScoreTemplate.h"
#include "content/Loco.h"
#include "core/GameManager.h"
#include "core/ScreenObjects.h"
#include "engine/Element.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/Button.h"
#include "engine/motion/ParticleBurst.h"
#include "screens/ScreenTestKit.h"
#include "support/TestContext.h"
#include "text/TextSetter.h"
#include "toolkit/TransformExtension.h"
#include "ui/ReviewPopup.h"

namespace tells {
namespace {

// Drives the end-of-game screen through the game manager, starting from a roster of three. The
// template is made with two shared objects, the winners' record and the final standings. A test
// fills these or the session's scores, then opens the screen and steps time, and afterwards finds
// elements by name under the UI root and reads their labels. The screen empties both objects when
// it reads them, so they have to be filled before the screen opens.
class GameOverScreenTest : public ::testing::Test {
protected:
    GameOverScreenTest() {
        Loco::creationSettings = {.locSheetId = "loco", .defaultLanguageKey = "EN_US"};
        Loco::Instance()->SetLanguage("EN_US");
        session.screenTransitionDelay = 0;
        registration = test::ScreenTemplate("Registration");
        ScreenObjects::Instance()->registrationScreen = registration;
        gameOver = MakeGameOverTemplate(record, standings);
        ctx.StepFrames(1);
        // The tests address players by position: 0 is Ann, 1 is Ben and 2 is Cy. A player added
        // later in a test takes index 3.
        for (const char* name : {"Ann", "Ben", "Cy"}) session.NewPlayer(name, 0);
    }

    // Throws instead of using ASSERT, because a googletest ASSERT can only stand in a function
    // that returns void. The exception fails the test before a null screen is dereferenced.
    GameOverScreen& Open() {
        session.OpenScreen(gameOver, true);
        auto* screen = dynamic_cast<GameOverScreen*>(session.ActiveScreen());
        if (!screen) throw std::runtime_error("no end-of-game screen");
        return *screen;
    }
    // Gives null when no such element exists. Standings() relies on that to end its loop, and the
    // single-winner test to skip frames without a title.
    Element* Named(const std::string& name) {
        return TransformExtension::FindDeepChild(ctx.Ui().Root(), name);
    }
    std::string WinnerNames() { return Shown("WinnerNames"); }
    /// The standings as "rank name score", a "*" for a highlighted row.
    std::vector<std::string> Standings() {
        std::vector<std::string> rows;
        // Rows are read from Standing1 upwards until a number is not found, so a gap in the
        // numbering would hide the rows after it. With no rows the result is an empty list.
        for (int i = 1; Element* row = Named("Standing" + std::to_string(i)); ++i) {
            // The search starts at the row, not at the root, because the parts have the same names
            // in every row.
            auto text = [row](const char* part) {
                return TransformExtension::FindDeepChild(*row, part)
                    ->GetComponent<TextLabel>()
                    ->text;
            };
            const bool lit = TransformExtension::FindDeepChild(*row, "Highlight")->ActiveSelf();
            rows.push_back(text("Rank") + " " + text("Name") + " " + text("Score") +
                           (lit ? "*" : ""));
        }
        return rows;
    }
    // The element must exist and hold a label, as neither lookup is checked here.
    std::string Shown(const std::string& element) {
        return Named(element)->GetComponentInChildren<TextLabel>(true)->text;
    }

    // Members are initialised in the order they are declared, so the context exists before the
    // game manager is first asked for, and it is destroyed after the members below it.
    test::TestContext ctx;
    GameManager& session = *GameManager::Instance();
    std::shared_ptr<ScoreScreen::WinnerRecord> record =
        std::make_shared<ScoreScreen::WinnerRecord>();
    std::shared_ptr<FinalStandings> standings = std::make_shared<FinalStandings>();
    TemplateRef registration;
    TemplateRef gameOver;
};

// No score has been set, so the session alone could not tell Ben from the others. His name can
// only come from the record.
TEST_F(GameOverScreenTest, TheWinnerKeptByTheScoreScreenIsNamed) {
    // The scores are already cleared when the screen opens; only the record knows.
    *record = {session.players[1]};
    Open();
    ctx.StepSeconds(1);
    EXPECT_EQ(WinnerNames(), "Ben");
    EXPECT_EQ(Shown("WinnerTitle"), "And the winner is");
    EXPECT_TRUE(record->empty()) << "read once";
}

TEST_F(GameOverScreenTest, ASingleWinnerNeverSeesTheLineOfASharedWin) {
    *record = {session.players[1]};
    session.screenTransitionDelay = 0.3f;  // the pause in which the screen exists, not yet open
    session.OpenScreen(gameOver, false);
    // Looks at the title in every frame, since a wrong line might show only during the pause. The
    // check after the loop proves that the title did appear; the loop alone would also pass
    // without one.
    for (int frame = 0; frame < 90; ++frame) {
        ctx.StepFrames(1);
        if (Named("WinnerTitle")) {
            ASSERT_NE(Shown("WinnerTitle"), "Sharing the win") << "frame " << frame;
        }
    }
    EXPECT_EQ(Shown("WinnerTitle"), "And the winner is");
}

TEST_F(GameOverScreenTest, TheFinalStandingsFollowTheHeroWithTheWinnersLit) {
    session.NewPlayer("Dee", 0);
    *record = {session.players[1], session.players[3]};
    *standings = {{"Ben", 10, true}, {"Dee", 10, true}, {"Ann", 7, false}, {"Cy", 2, false}};
    Open();
    ctx.StepSeconds(2);
    EXPECT_EQ(WinnerNames(), "Ben & Dee");
    // The rank is one more than the number of players with a higher score. Ben and Dee share 1,
    // Ann has two players above her and gets 3, and Cy gets 4. The tens come from the standings,
    // as the session's own scores were not touched.
    EXPECT_EQ(Standings(),
              (std::vector<std::string>{"1 Ben 10*", "1 Dee 10*", "3 Ann 7", "4 Cy 2"}));
    EXPECT_TRUE(standings->empty()) << "read once";
}

TEST_F(GameOverScreenTest, NamesJoinIntoOneLine) {
    std::vector<PlayerRef> players;
    EXPECT_EQ(GameOverScreen::JoinNames(players), "");
    for (const PlayerRef& p : session.players) {
        players.push_back(p);
    }
    EXPECT_EQ(GameOverScreen::JoinNames({players[0]}), "Ann");
    EXPECT_EQ(GameOverScreen::JoinNames({players[0], players[2]}), "Ann & Cy");
    // Commas separate the names except before the last, which gets the ampersand. No players give
    // an empty string.
    EXPECT_EQ(GameOverScreen::JoinNames(players), "Ann, Ben & Cy");
}

TEST_F(GameOverScreenTest, PlayersSharingTheTopAreAllNamed) {
    *record = {session.players[0], session.players[2]};
    Open();
    ctx.StepSeconds(1);
    EXPECT_EQ(WinnerNames(), "Ann & Cy");
    EXPECT_EQ(Shown("WinnerTitle"), "Sharing the win");
}

TEST_F(GameOverScreenTest, WithoutARecordTheSessionsStandingsDecide) {
    // Both shared objects stay empty here, so winner and rows are worked out from the scores. Cy
    // leads with 4; Ann and Ben tie at 0, share rank 2 and keep their roster order.
    session.players[2]->score = 4;
    Open();
    ctx.StepSeconds(2);
    EXPECT_EQ(WinnerNames(), "Cy");
    EXPECT_EQ(Standings(), (std::vector<std::string>{"1 Cy 4*", "2 Ann 0", "2 Ben 0"}));
}

TEST_F(GameOverScreenTest, ANameIsShownAsTyped) {
    // The name looks like a text tag and contains the joining sign. Tag replacement on the
    // finished line would alter it.
    session.players[0]->name = "$PLAYER$ & co";
    *record = {session.players[0]};
    Open();
    ctx.StepSeconds(1);
    EXPECT_EQ(WinnerNames(), "$PLAYER$ & co");
}

TEST_F(GameOverScreenTest, ConfettiFlyAfterTheScreenOpens) {
    *record = {session.players[0]};
    GameOverScreen& screen = Open();
    ASSERT_NE(screen.confetti.Get(), nullptr);
    EXPECT_FALSE(screen.confetti->IsPlaying());
    // The wait is taken from the screen itself, so the delay can be retuned without touching this
    // test. The extra 0.05 s carries it just past the start.
    ctx.StepSeconds(screen.confettiDelay + 0.05f);
    EXPECT_TRUE(screen.confetti->IsPlaying());
}

TEST_F(GameOverScreenTest, PlayAgainLeadsBackToRegistrationWithTheRosterKept) {
    // A copy, so that a roster cleared or reordered on the way back shows up in the last
    // comparison.
    const std::vector<PlayerRef> roster = session.players;
    *record = {session.players[0]};
    GameOverScreen& screen = Open();
    ctx.StepSeconds(1);
    Element* button = Named("PlayAgainButton");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(Shown("PlayAgainButton"), "Play again");
    button->GetComponent<Button>()->onClick.Invoke();
    button->GetComponent<Button>()->onClick.Invoke();  // a second tap changes nothing
    EXPECT_TRUE(screen.HasContinued());
    ctx.StepSeconds(1);
    ASSERT_NE(session.ActiveScreen(), nullptr);
    EXPECT_EQ(session.ActiveScreen()->GetElement().Name(), "Registration");
    EXPECT_EQ(session.players, roster);
}

TEST_F(GameOverScreenTest, NoPopupIsOfferedWithoutAStorePage) {
    Open();
    ctx.StepSeconds(1);
    const ReviewPopup* popup = session.ActiveScreen()->GetElement().GetComponent<ReviewPopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_GT(popup->gamesFinishedBeforeReview, 0);
    EXPECT_GT(popup->minHoursBetweenPopup, 0);
    EXPECT_EQ(popup->Shown(), ReviewPopup::Choice::None);
}

}  // namespace
}  // namespace tells
