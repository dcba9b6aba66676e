// The assembled question phase on a phone-sized canvas: the question screen names who asks
// whom and shows the turn's question, its buttons walk the turns, the discussion lists a line
// per player, and the active-player picker shows a named button per player.
#include "assembly/QuestionTemplate.h"

#include <gtest/gtest.h>

#include "assembly/ScreenTemplates.h"
#include "content/CategoryConfig.h"
#include "content/Loco.h"
#include "content/QuestionMaster.h"
#include "core/GameManager.h"
#include "core/ScreenObjects.h"
#include "engine/Element.h"
#include "engine/draw/TextLabel.h"
#include "engine/input/InputScene.h"
#include "engine/layout/Layout.h"
#include "screens/ActivePlayerPicker.h"
#include "screens/DiscussionScreen.h"
#include "screens/PlayerPicker.h"
#include "screens/QuestionScreen.h"
#include "screens/ScreenTestKit.h"
#include "toolkit/TransformExtension.h"

namespace tells {
namespace {

using TransformExtension::FindDeepChild;

// Four players in a fresh game, with the assembled question screens and the categories of the
// "questions" fixture. Tests open a screen, let it settle, then tap it by element name.
class QuestionTemplateTest : public ::testing::Test {
protected:
    QuestionTemplateTest() {
        // The asset folder is set first because the category list on the next line is loaded from
        // it, and that list must be in place before the frame stepped below, in which the registry
        // starts.
        scene.ctx.Context().MutableConfig().assetDir = test::FixturePath("questions");
        registry.categoryList = CategoryList::Load(scene.ctx.Context().AssetDir());
        Loco::creationSettings = {.locSheetId = "loco", .defaultLanguageKey = "EN_US"};
        Loco::Instance()->SetLanguage("EN_US");
        // Without the delay between screens, the one second of Settle() covers a whole change of
        // screen.
        session.screenTransitionDelay = 0;
        session.screenParent = scene.canvas->GetHandle();
        ScreenObjects::Instance()->voteStartScreen = test::ScreenTemplate("VoteStart");
        AssembleScreenObjects(*ScreenObjects::Instance());
        AssembleQuestionScreens(*ScreenObjects::Instance());
        scene.ctx.StepFrames(1);
        for (const char* name : {"Ann", "Ben", "Cy", "Dee"}) session.NewPlayer(name, 0);
        session.NewGame();
    }
    // Searches the whole UI tree, hidden elements included, and throws instead of returning null,
    // so a missing element fails the test with its name.
    Element& Named(const std::string& name) {
        Element* e = FindDeepChild(scene.ctx.Ui().Root(), name);
        if (!e) throw std::runtime_error("no element " + name);
        return *e;
    }
    std::string TextOf(const std::string& name) { return TextIn(Named(name)); }
    // The element must have a label on it or below it, as the result is used without a check.
    static std::string TextIn(const Element& e) {
        return e.GetComponentInChildren<TextLabel>(true)->text;
    }
    // Sends a real tap to the middle of the element's rectangle, so the element must have come to
    // rest first; call Settle() after opening a screen.
    void Tap(const std::string& name) { scene.Tap(Layout::WorldRect(Named(name)).Center()); }
    void Settle() { scene.ctx.StepSeconds(1.0f); }

    // Declared before the two references because members are initialised in order: the singletons
    // are fetched only once the scene's context exists.
    test::InputScene scene;
    GameManager& session = *GameManager::Instance();
    QuestionMaster& registry = *QuestionMaster::Instance();
};

TEST_F(QuestionTemplateTest, TheIntroductionDealsTheTurnsAndLeadsToTheFirstOne) {
    // With four players there are only turns 0 to 3, so finding 0 afterwards proves that the
    // introduction resets the index.
    session.currentQuestionIndex = 5;
    session.OpenScreen(ScreenObjects::Instance()->questionIntroScreen, true);
    Settle();
    EXPECT_EQ(session.questions.size(), 4u);
    EXPECT_EQ(session.currentQuestionIndex, 0);
    EXPECT_EQ(TextOf("Title"), "Question time!");

    Tap("ContinueButton");
    Settle();
    ASSERT_NE(dynamic_cast<QuestionScreen*>(session.ActiveScreen()), nullptr);
    EXPECT_EQ(session.activePlayer, session.questions[0].from);
}

TEST_F(QuestionTemplateTest, TheButtonsWalkTheTurnsAndTheLastGoesToTheDiscussion) {
    // The turns are dealt by hand here, because this test skips the introduction that would deal
    // them.
    session.InitializeQuestions();
    session.OpenScreen(ScreenObjects::Instance()->questionScreen, true);
    Settle();
    ASSERT_NE(dynamic_cast<QuestionScreen*>(session.ActiveScreen()), nullptr);
    const Question first = session.questions[0];
    const std::string asks = TextOf("Asker");
    EXPECT_NE(asks.find(first.from->name), std::string::npos) << asks;
    EXPECT_NE(asks.find(first.to->name), std::string::npos) << asks;
    EXPECT_EQ(TextOf("Question"), registry.currentCategory->GetQuestion(first.questionIndex));
    // Turn 0 has no turn before it, so the way back stays hidden until the index reaches 1.
    EXPECT_FALSE(Named("BackButton").ActiveSelf());

    Tap("ForwardButton");
    Settle();
    EXPECT_EQ(session.currentQuestionIndex, 1);
    EXPECT_TRUE(Named("BackButton").ActiveSelf());
    Tap("BackButton");
    Settle();
    EXPECT_EQ(session.currentQuestionIndex, 0);

    // Starting again from turn 0, three taps reach turns 1, 2 and 3, and the fourth leaves the
    // last turn for the discussion.
    for (int turn = 0; turn < 4; ++turn) {
        Tap("ForwardButton");
        Settle();
    }
    auto* discussion = dynamic_cast<DiscussionScreen*>(session.ActiveScreen());
    ASSERT_NE(discussion, nullptr);
    for (int line = 1; line <= 4; ++line) {
        Element& reminder = Named("Reminder" + std::to_string(line));
        ASSERT_NE(FindDeepChild(reminder, "Name"), nullptr);
        const std::string name = TextIn(*FindDeepChild(reminder, "Name"));
        // Lines count from 1 and turns from 0, so "Reminder1" belongs to questions[0]; it names
        // the player who was asked, not the asker.
        EXPECT_EQ(name, session.questions[static_cast<std::size_t>(line - 1)].to->name + ":");
    }
    const std::string reminders = TextIn(*FindDeepChild(Named("Reminder1"), "Reminders"));
    EXPECT_EQ(reminders, registry.currentCategory->GetQuestionReminder(
                             session.questions[0].questionIndex, 21));
}

TEST_F(QuestionTemplateTest, ThePickerShowsAButtonPerPlayerAndTheChosenOneBecomesActive) {
    // The two templates carry different names so that the last check can tell which way the picker
    // went.
    const TemplateRef next = test::ScreenTemplate("NextVoter");
    session.OpenScreen(
        MakeActivePlayerPickerTemplate(next, true, test::ScreenTemplate("AllPicked")), true);
    Settle();
    auto* screen = dynamic_cast<ActivePlayerPicker*>(session.ActiveScreen());
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->picker->buttons.size(), 4u);
    // Button numbers start at 1, so "PlayerButton3" stands for players[2], the third name added.
    EXPECT_EQ(TextOf("PlayerButton3"), "Cy");

    Tap("PlayerButton3");
    scene.ctx.StepFrames(1);
    EXPECT_EQ(screen->picker->PickedPlayer(), session.players[2]);
    // Continue() turns the pick into the active player and marks that player as picked.
    screen->Continue();
    EXPECT_EQ(session.activePlayer, session.players[2]);
    EXPECT_TRUE(session.players[2]->hasBeenPicked);
    Settle();
    // Only one of the four has been picked, so the picker leads to "NextVoter" and not to
    // "AllPicked".
    EXPECT_EQ(session.ActiveScreen()->GetElement().Name(), "NextVoter");
}

}  // namespace
}  // namespace tells
