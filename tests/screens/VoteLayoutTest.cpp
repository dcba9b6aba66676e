// The vote screens drawn with ten players of the longest names in every language: every text
// fits its box. The pictures go to the test output for a person to look at.
#include <gtest/gtest.h>

#include <string>

#include "assembly/ScreenTemplates.h"
#include "assembly/VoteTemplate.h"
#include "content/CategoryConfig.h"
#include "content/QuestionMaster.h"
#include "core/GameManager.h"
#include "core/ScreenObjects.h"
#include "screens/ActivePlayerPicker.h"
#include "screens/ConfusedGuessScreen.h"
#include "screens/IDPickerButton.h"
#include "screens/PlayerPicker.h"
#include "screens/PlayerPickerButton.h"
#include "screens/ScreenTestKit.h"
#include "screens/VoteScreen.h"
#include "support/LayoutTestKit.h"

namespace tells {
namespace {

class VoteLayoutTest : public test::LayoutTest {
protected:
    VoteLayoutTest() : LayoutTest("screens/vote", 1.5f) {
        QuestionMaster::Instance()->categoryList = CategoryList::Load(ctx.Context().AssetDir());
        session = &StartSession();
        // Without a transition delay, a screen opened by a test can be looked at and drawn at
        // once.
        session->screenTransitionDelay = 0;
        objects = ScreenObjects::Instance();
        // The button and the reveal screen go into the shared objects before AssembleVoteScreens
        // is handed them, so they are available while the templates are built.
        objects->continueButton = MakeContinueButtonTemplate();
        objects->revealScreen = test::ScreenTemplate("Reveal");
        AssembleVoteScreens(*objects);
        ctx.StepFrames(1);
        // Ten players (the most a game takes) with names of the longest length allowed.
        for (const char* name :
             {"Maximilianus", "Bartholomew", "Wilhelmina", "Christopher", "Anastasiaaa",
              "Konstantinos", "Guinevereee", "Theodoricus", "Evangelineee", "Marguerites"}) {
            session->NewPlayer(name, 0);
        }
        // The game and the vote are set up only after all ten players have joined, so that both
        // cover the full roster.
        session->NewGame();
        session->InitializeVote();
        session->ClearPlayerPickedState();
        session->InitializePlayerQueue(false, 1);
        // Makes one player the active voter. That is why the vote screen below offers nine buttons
        // for ten players.
        session->PopNewActivePlayer();
    }

    GameManager* session = nullptr;
    ScreenObjects* objects = nullptr;
};

TEST_P(VoteLayoutTest, EveryTextFitsOnTheVoteScreens) {
    session->mode = GameManager::GameMode::OneIn;
    session->OpenScreen(objects->voteStartScreen, true);
    ASSERT_NE(session->ActiveScreen(), nullptr);
    Draw("intro.png");

    session->OpenScreen(objects->voteScreen, true);
    auto* vote = dynamic_cast<VoteScreen*>(session->ActiveScreen());
    ASSERT_NE(vote, nullptr);
    Draw("guard.png");
    // Leaves the guard view; the second that follows gives the list time to appear before its
    // buttons are counted.
    vote->Continue();
    ctx.StepSeconds(1.0f);
    ASSERT_EQ(vote->picker->buttons.size(), 9u);
    // A selection is made before drawing so that the text shown for a chosen player is measured as
    // well.
    vote->picker->buttons[4]->Select();
    Draw("vote.png");

    session->mode = GameManager::GameMode::Confused;
    // One player is marked as already picked before the picker opens, and nine buttons are then
    // expected for the ten players.
    session->players[3]->hasBeenPicked = true;
    session->OpenScreen(objects->voteStartScreen, true);
    auto* intro = session->ActiveScreen();
    ASSERT_NE(intro, nullptr);
    // The screen after the intro is read from the live intro and not from the shared objects. With
    // the mode set to Confused beforehand, it has to be the active player picker, which the cast
    // below confirms.
    session->OpenScreen(intro->nextScreen, true);
    auto* picker = dynamic_cast<ActivePlayerPicker*>(session->ActiveScreen());
    ASSERT_NE(picker, nullptr);
    ctx.StepSeconds(0.2f);
    ASSERT_EQ(picker->picker->buttons.size(), 9u);
    picker->picker->buttons[0]->Select();
    Draw("confused-picker.png");

    session->OpenScreen(objects->confusedVote, true);
    auto* confused = dynamic_cast<ConfusedGuessScreen*>(session->ActiveScreen());
    ASSERT_NE(confused, nullptr);
    ASSERT_EQ(confused->buttons.size(), 10u);
    // The last button is chosen so that the picture shows a selection at the far end of the list.
    confused->buttons.back()->Select();
    Draw("confused-vote.png");
}

// Runs the whole sequence of screens once for each language, since the length of the texts differs
// between them.
INSTANTIATE_TEST_SUITE_P(EveryLanguage, VoteLayoutTest, ::testing::ValuesIn(test::kEveryLanguage));

}  // namespace
}  // namespace tells
