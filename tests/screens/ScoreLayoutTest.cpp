// The score screen and the end-of-game screen drawn with eight players with long names in
// every language: every text fits its box and the rows stay inside the list. The pictures go
// to the test output for a person to look at.
#include <gtest/gtest.h>

#include <string>

#include "assembly/ScoreTemplate.h"
#include "assembly/ScreenTemplates.h"
#include "core/GameManager.h"
#include "core/ScreenObjects.h"
#include "engine/Element.h"
#include "engine/draw/TextLabel.h"
#include "engine/layout/Layout.h"
#include "screens/ScoreScreen.h"
#include "screens/ScreenTestKit.h"
#include "support/LayoutTestKit.h"
#include "toolkit/TransformExtension.h"

namespace tells {
namespace {

class ScoreLayoutTest : public test::LayoutTest {
protected:
    ScoreLayoutTest() : LayoutTest("screens/score", 0) {
        session = &StartSession();
        session->screenTransitionDelay = 0;
        ScreenObjects& objects = *ScreenObjects::Instance();
        AssembleScreenObjects(objects);
        objects.nextRoundScreen = test::ScreenTemplate("NextRound");
        objects.registrationScreen = test::ScreenTemplate("Registration");
        AssembleScoreScreens(objects);
        ctx.StepFrames(1);
        // As long as the registration allows, in the widest letters.
        const char* names[] = {"WWWWWWWWWWWW", "Maximilianus", "Bartholomeus", "MMMMMMMMMMMM",
                               "Anna-Lena W.", "Jean-Baptist", "Guadalupe M.", "Wolfgang XVI"};
        int points = 12;
        for (const char* name : names) session->NewPlayer(name, points -= 1);
        session->players[3]->isOut = true;
        for (const PlayerRef& voter : session->players) {
            session->SubmitVote(voter, session->players[3]);
            voter->votedFor = session->players[3];
        }
    }

    /// Every row lies inside the list's frame, which ends above the winner's line.
    void ExpectRowsInsideTheList() {
        Element* list = TransformExtension::FindDeepChild(*canvas, "PlayerList");
        ASSERT_NE(list, nullptr);
        const Rect frame = Layout::WorldRect(*list);
        for (Element* row : TransformExtension::FindDeepChild(*list, "Rows")->Children()) {
            const Rect r = Layout::WorldRect(*row);
            EXPECT_GE(r.y, frame.y - 1) << row->Name();
            EXPECT_LE(r.y + r.height, frame.y + frame.height + 1) << row->Name();
        }
    }

    GameManager* session = nullptr;
};

TEST_P(ScoreLayoutTest, EveryTextFitsWhileTheGameGoesOn) {
    session->scoreLimit = 0;
    session->roundLimit = 12;
    session->roundsPlayed = 9;
    session->OpenScreen(ScreenObjects::Instance()->roundEndScreen, true);
    ASSERT_NE(session->ActiveScreen(), nullptr);
    ctx.StepSeconds(3);
    Draw("pops.png");
    ctx.StepSeconds(6);
    ASSERT_TRUE(dynamic_cast<ScoreScreen*>(session->ActiveScreen())->isAnimationFinished);
    Draw("next-round.png");
    ExpectRowsInsideTheList();
}

TEST_P(ScoreLayoutTest, EveryTextFitsAtTheGamesEnd) {
    session->scoreLimit = 12;  // the first player reaches it
    session->OpenScreen(ScreenObjects::Instance()->roundEndScreen, true);
    ASSERT_NE(session->ActiveScreen(), nullptr);
    ctx.StepSeconds(9);
    Draw("winner.png");
    ExpectRowsInsideTheList();

    session->ActiveScreen()->Continue();
    ctx.StepSeconds(2.5f);
    ASSERT_NE(session->ActiveScreen(), nullptr);
    ASSERT_EQ(session->ActiveScreen()->GetElement().Name(), "GameOverScreen");
    Draw("game-over.png");
}

TEST_P(ScoreLayoutTest, EveryTextFitsWithAllEightSharingTheWin) {
    for (const PlayerRef& p : session->players) p->score = 20;
    session->OpenScreen(ScreenObjects::Instance()->roundEndScreen, true);
    ctx.StepSeconds(9);
    Draw("tie.png");
    session->ActiveScreen()->Continue();
    ctx.StepSeconds(2.5f);
    ASSERT_NE(session->ActiveScreen(), nullptr);
    Draw("game-over-shared.png");
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, ScoreLayoutTest, ::testing::ValuesIn(test::kEveryLanguage));

/// The goal in view, in English.
class ScoreGoalTest : public ScoreLayoutTest {
protected:
    /// The share of the goal row `row`'s bar shows, or -1 when the bar is hidden.
    float Bar(int row) {
        Element* entry =
            TransformExtension::FindDeepChild(*canvas, "ScoreRow" + std::to_string(row));
        Element* bar = entry ? TransformExtension::FindDeepChild(*entry, "Progress") : nullptr;
        if (!bar || !bar->ActiveSelf()) return -1;
        return TransformExtension::FindDeepChild(*bar, "Fill")->Rect().anchorMax.x;
    }
    std::string Pill() {
        Element* pill = TransformExtension::FindDeepChild(*canvas, "RoundIndicator");
        return pill->GetComponentInChildren<TextLabel>(true)->text;
    }
};

TEST_P(ScoreGoalTest, TheTargetIsSaidAndEachBarGrowsFromTheOldTotalToTheNew) {
    session->scoreLimit = 20;
    session->OpenScreen(ScreenObjects::Instance()->roundEndScreen, true);
    ctx.StepSeconds(1);
    // The first player starts the round at 11 and gets the catch and a vote: 13 of 20.
    EXPECT_NEAR(Bar(1), 11.0f / 20, 1e-4) << "the total before the round";
    ctx.StepSeconds(9);
    EXPECT_NEAR(Bar(1), 13.0f / 20, 1e-4);
    EXPECT_NEAR(Bar(4), 10.0f / 20, 1e-4) << "the out player: 8 and a right guess";
    EXPECT_EQ(Pill(), "Round 1 · First to 20 points");
}

TEST_P(ScoreGoalTest, ABarStopsFullAndAGameOfRoundsShowsNone) {
    session->scoreLimit = 12;
    session->OpenScreen(ScreenObjects::Instance()->roundEndScreen, true);
    ctx.StepSeconds(9);
    EXPECT_EQ(Bar(1), 1.0f) << "13 of 12 fills the bar, no more";

    session->ResetPlayerScores();
    session->scoreLimit = 0;
    session->roundLimit = 5;
    session->OpenScreen(ScreenObjects::Instance()->roundEndScreen, true);
    ctx.StepSeconds(9);
    EXPECT_EQ(Bar(1), -1);
    EXPECT_EQ(Pill(), "Round 1 of 5");
}

INSTANTIATE_TEST_SUITE_P(English, ScoreGoalTest, ::testing::Values("EN_US"));

}  // namespace
}  // namespace tells
