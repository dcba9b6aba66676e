/*
 * Checks the line that tells players what ends the game, by changing the session's score and round
 * limits while the page is live and reading the label two frames later. GoalText chooses between a
 * score key and a rounds key, and the chosen text, with the limit filled in, appears on the line's
 * TextLabel. With both limits at 0 the line is hidden.
 */
#include "ui/GoalText.h"

#include <gtest/gtest.h>

#include "content/Loco.h"
#include "core/GameManager.h"
#include "engine/Element.h"
#include "engine/draw/TextLabel.h"
#include "support/TestContext.h"
#include "text/TextSetter.h"

namespace tells {
namespace {

TEST(GoalTextTest, TheLineSaysWhatWinsTheGameAndHidesWithoutALimit) {
    test::TestContext ctx;
    Loco::creationSettings = {.locSheetId = "loco", .defaultLanguageKey = "EN_US"};
    Loco::Instance()->SetLanguage("EN_US");
    GameManager& session = *GameManager::Instance();
    session.scoreLimit = 10;
    session.roundLimit = 0;

    Element& page = ctx.Ui().Root().CreateChild("Page");
    Element& line = page.CreateChild("Goal");
    line.AddComponent<TextLabel>();
    TextSetter& setter = line.AddComponent<TextSetter>();
    setter.stringKey = "HowToPointsGoal";
    GoalText& goal = page.AddComponent<GoalText>();
    goal.scoreKey = "HowToPointsGoal";
    goal.roundsKey = "HowToPointsGoalRounds";
    // GoalText sits on the page and the handle names its child, so hiding the line leaves the
    // page, and GoalText with it, active and able to show the line again.
    goal.shown = line.GetHandle();
    ctx.StepFrames(2);
    EXPECT_EQ(line.GetComponent<TextLabel>()->text, "The first to reach 10 points wins the game.");

    session.scoreLimit = 0;
    session.roundLimit = 6;
    ctx.StepFrames(2);
    EXPECT_TRUE(line.ActiveSelf());
    EXPECT_EQ(line.GetComponent<TextLabel>()->text, "After 6 rounds, the most points wins.");

    session.scoreLimit = 12;  // a score limit wins over a round limit
    ctx.StepFrames(2);
    EXPECT_EQ(line.GetComponent<TextLabel>()->text, "The first to reach 12 points wins the game.");

    session.scoreLimit = 0;
    session.roundLimit = 0;
    ctx.StepFrames(2);
    EXPECT_FALSE(line.ActiveSelf()) << "a game without an end has nothing to say";
}

}  // namespace
}  // namespace tells
