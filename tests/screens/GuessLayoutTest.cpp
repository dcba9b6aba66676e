// The guess screen and its reveal, built from their real templates and played through on a
// phone-sized canvas with the shipped content in every language: every text fits its box, the
// texts name the right player and words, and the reveal comes in stage by stage. The pictures
// go to the test output for a person to look at.
#include "assembly/GuessTemplate.h"
#include "assembly/ScreenTemplates.h"
#include "content/Category.h"
#include "content/CategoryConfig.h"
#include "content/QuestionMaster.h"
#include "core/GameManager.h"
#include "core/ScreenObjects.h"
#include "engine/Element.h"
#include "engine/draw/TextLabel.h"
#include "screens/GuessButton.h"
#include "screens/GuessRevealScreen.h"
#include "screens/GuessScreen.h"
#include "screens/ScreenTestKit.h"
#include "support/LayoutTestKit.h"
#include "text/TextSetter.h"
#include "toolkit/TransformExtension.h"
#include "toolkit/transitions/Transition.h"

#include <gtest/gtest.h>
#include <string>

namespace tells {
namespace {

// Runs the guess and its reveal from assembled templates, once per language. The constructor loads
// the categories, starts a session, assembles both screens and sets up a round with five players.
// The tests then open the guess screen, step time and call Continue, looking up elements by name
// on the canvas between the steps. The session carries the state from one screen to the next: the
// secret word, the decoys, the votes and the guess. The vote is initialised before the guess
// screen opens.
class GuessLayoutTest : public test::LayoutTest {
protected:
    GuessLayoutTest() : LayoutTest("screens/guess", 0) {
        QuestionMaster::Instance()->categoryList = CategoryList::Load(ctx.Context().AssetDir());
        session = &StartSession();
        session->screenTransitionDelay = 0;
        ScreenObjects& objects = *ScreenObjects::Instance();
        objects.continueButton = MakeContinueButtonTemplate();
        // Set before the screens are assembled, because the reveal takes its next screen from this
        // entry.
        objects.roundEndScreen = test::ScreenTemplate("RoundEnd");
        AssembleGuessScreens(objects);
        ctx.StepFrames(1);
        // Long names and the most words the guess can have.
        for (const char* name : {"Bartholomew", "Ann", "Maximiliane", "Cy", "Dee"})
            session->NewPlayer(name, 0);
        session->NewGame();
        session->SetupRound();
    }

    Element* Named(const std::string& name) {
        return TransformExtension::FindDeepChild(*canvas, name);
    }
    std::string Text(const std::string& element) {
        Element* e = Named(element);
        TextLabel* label = e ? e->GetComponentInChildren<TextLabel>() : nullptr;
        return label ? label->text : "<none>";
    }
    // True only if the element exists, has a transition that is in, and is active together with
    // its parents. A false result therefore also covers an element that is not there at all.
    bool IsIn(const std::string& element) {
        Element* e = Named(element);
        Transition* t = e ? e->GetComponent<Transition>() : nullptr;
        return t && t->isIn && e->ActiveInHierarchy();
    }

    GameManager* session = nullptr;
};

TEST_P(GuessLayoutTest, EveryTextFitsOnTheGuessAndItsReveal) {
    const Category& category = *QuestionMaster::Instance()->currentCategory;
    const PlayerRef out = session->OutPlayer();
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(session->currentFakeOptions.size(), 5u);
    // A tie: the out player's guess earns the bonus.
    session->InitializeVote();
    session->SubmitVote(session->players[0], session->players[1]);
    session->SubmitVote(session->players[1], session->players[0]);

    session->OpenScreen(ScreenObjects::Instance()->guessScreen, true);
    auto* guess = dynamic_cast<GuessScreen*>(session->ActiveScreen());
    ASSERT_NE(guess, nullptr);
    ctx.StepSeconds(1.5f);
    // Five decoys and the secret word make six buttons.
    ASSERT_EQ(guess->guessButtons.size(), 6u);
    EXPECT_NE(Text("Title").find(out->name), std::string::npos) << Text("Title");
    EXPECT_FALSE(IsIn("ContinueButton")) << "no word chosen yet";
    Draw("guess-open.png");

    GuessButton* secret = nullptr;
    // The secret word sits at a random place among the buttons, so its button is found by word
    // index and not by position.
    for (const auto& handle : guess->guessButtons) {
        if (handle->wordIndex == session->currentWord) secret = handle.Get();
    }
    ASSERT_NE(secret, nullptr);
    secret->Select();
    ctx.StepSeconds(1);
    EXPECT_TRUE(IsIn("ContinueButton"));
    EXPECT_NE(Text("ContinueButton").find(category.GetWord(session->currentWord)),
              std::string::npos)
        << Text("ContinueButton");
    Draw("guess-chosen.png");

    guess->Continue();
    ctx.StepSeconds(1);
    auto* reveal = dynamic_cast<GuessRevealScreen*>(session->ActiveScreen());
    ASSERT_NE(reveal, nullptr);
    EXPECT_EQ(session->guessedWord, session->currentWord);
    EXPECT_TRUE(IsIn("GuessCard"));
    EXPECT_FALSE(IsIn("AnswerCard")) << "the answer waits for the guess card's timeline";
    Draw("reveal-guess.png");

    // Together with the second stepped above, this is 3.2 s after Continue: late enough for the
    // answer card, too early for the result line. The next step of 3.8 s brings it to 7 s, when
    // everything is in.
    ctx.StepSeconds(2.2f);
    EXPECT_TRUE(IsIn("AnswerCard"));
    EXPECT_FALSE(IsIn("ResultText"));
    Draw("reveal-turning.png");

    ctx.StepSeconds(3.8f);
    EXPECT_TRUE(IsIn("ResultText"));
    EXPECT_TRUE(IsIn("ContinueButton"));
    // The counter holds the index of the next stage, so 3 means that all three stages, 0 to 2,
    // have been started.
    EXPECT_EQ(reveal->currentTransitionStage, 3);
    const Element* face1 = Named("Word1");
    const Element* face2 = Named("Word2");
    ASSERT_TRUE(face1 && face2);
    // The card has two faces and shows one at a time. The test accepts the word on whichever face
    // ends up active.
    const Element* shown = face1->ActiveSelf() ? face1 : face2;
    EXPECT_EQ(shown->GetComponent<TextLabel>()->text, category.GetWord(session->currentWord));
    // Compares the text keys, not the texts, because the texts differ by language. The votes were
    // one each, hence the tie key, and a right guess in a tie gives the bonus key.
    EXPECT_EQ(Named("VoteResult")->GetComponent<TextSetter>()->stringKey, "GuessRevealVoteTie");
    EXPECT_EQ(Named("ResultText")->GetComponent<TextSetter>()->stringKey, "GuessResultBonus");
    Draw("reveal-result.png");

    reveal->Continue();
    ctx.StepSeconds(1);
    EXPECT_TRUE(Named("RoundEnd"));
}

TEST_P(GuessLayoutTest, AConfusedRoundEndsWithBothWords) {
    // Switched off before the mode is set, so that SetupRound works with the mode chosen here. The
    // round has to be set up again because the constructor already made one.
    session->randomizeMode = false;
    session->mode = GameManager::GameMode::Confused;
    session->SetupRound();
    const Category& category = *QuestionMaster::Instance()->currentCategory;
    ASSERT_NE(session->confusedPlayer, nullptr);
    session->InitializeVote();
    session->guessedWord = session->currentFakeOptions.front();
    session->OpenScreen(ScreenObjects::Instance()->guessScreen, true);
    ctx.StepSeconds(1);
    ASSERT_NE(dynamic_cast<GuessScreen*>(session->ActiveScreen()), nullptr);
    session->ActiveScreen()->Continue();
    // Covers leaving the guess screen and all stages of the reveal, which the first test finds
    // complete 7 s after Continue.
    ctx.StepSeconds(8);
    ASSERT_NE(dynamic_cast<GuessRevealScreen*>(session->ActiveScreen()), nullptr);
    EXPECT_TRUE(IsIn("ConfusedWords"));
    const std::string both = Text("ConfusedWords");
    EXPECT_NE(both.find(category.GetWord(session->currentWord)), std::string::npos) << both;
    EXPECT_NE(both.find(category.GetWord(session->confusedWord)), std::string::npos) << both;
    // Tags are written between dollar signs, so a dollar sign left over would mean a tag was not
    // replaced.
    EXPECT_EQ(both.find('$'), std::string::npos) << both;
    Draw("reveal-confused.png");
}

TEST_P(GuessLayoutTest, OtherRoundsKeepTheLineOfBothWordsAway) {
    session->randomizeMode = false;
    for (GameManager::GameMode mode :
         {GameManager::GameMode::Normal, GameManager::GameMode::OneIn}) {
        session->mode = mode;
        session->SetupRound();
        session->InitializeVote();
        session->guessedWord = session->currentWord;
        session->OpenScreen(ScreenObjects::Instance()->guessScreen, true);
        ctx.StepSeconds(1);
        session->ActiveScreen()->Continue();
        ctx.StepSeconds(8);
        ASSERT_NE(dynamic_cast<GuessRevealScreen*>(session->ActiveScreen()), nullptr);
        // Shows that the last stage has been reached. Without this, the missing line below might
        // only mean that it was too early to look.
        EXPECT_TRUE(IsIn("ResultText"));
        const Element* line = Named("ConfusedWords");
        // The element has to exist but be inactive. Checking only for its absence from view would
        // also pass if it had been renamed.
        ASSERT_NE(line, nullptr);
        EXPECT_FALSE(line->ActiveInHierarchy());
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, GuessLayoutTest, ::testing::ValuesIn(test::kEveryLanguage));

}  // namespace
}  // namespace tells
